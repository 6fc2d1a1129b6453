#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class LocalizedLabel;
}

/// The streak gift's gauge in the start popup: a gift box that grows with the step, three segments that fill as the
/// player clears levels in a row, and the step as "2/3". It shows only from the level at which the gift begins.
class ContinuousGiftUI : public Component {
public:
  /// The number of steps; each clear in a row fills one segment.
  static constexpr int kStepCount = 3;

  /// Embed it with `Kit::Embed<ContinuousGiftUI>("GiftGauge")`.
  Kit::Widget Compose();
  /// Shows the player's step as it stands now. The start panel calls it as it opens.
  void UpdateState();

  Ref<Image> boxImage;
  /// The box for steps 1, 2 and 3; step 0 shows the first.
  std::vector<Sprite> boxSprites;
  std::vector<Ref<Node>> gaugeImages;
  Ref<LocalizedLabel> giftLevelText;
};
