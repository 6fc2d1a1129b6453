#pragma once

#include "Ferrow/data/ItemType.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// A reward icon that shows for a moment where the season pass or the collect event hands something out, and then
/// goes back to the pool with the marker it was shown at.
class RewardSeason : public Component {
public:
  static constexpr float kShownSeconds = 4;

  Kit::Widget Compose();

  /// Shows the item and its count: minutes or hours for timed items, "x" and the count for the rest.
  void Init(ItemType type, Node* trPos, int cnt);

  Ref<Image> imgItem;
  Ref<Image> imgItemOutline;
  Ref<Label> txtRewardCnt;

private:
  Routine ReturnLater(Ref<Node> marker);
};
