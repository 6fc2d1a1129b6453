#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

/// One entry of a reward bubble: the item's picture with its count, and a plus sign toward the next entry.
class RewardBubbleItem : public Component {
public:
  Kit::Widget Compose();

  /// An unlimited-time item counts whole minutes of `count` seconds; anything else "x" and the count.
  void Initialize(int count, bool isInfinite, bool isPlusOn);

  Ref<Image> imgItem;
  Ref<Label> txtCount;
  Ref<Node> objPlus;
};
