#pragma once

#include "Ferrow/data/spec/SpecReward.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

/// One reward line of a shop slot, an offer popup or an offer strip: the item's icon and its count, with timed items
/// in hours or minutes and a mark for boosters that last for a while.
class ShopRewardItem : public Component {
public:
  Kit::Widget Compose();

  /// Shows the reward; the caller shows or hides the line itself.
  void SetRewardData(const SpecReward& reward);

  /// The line's root, which callers show and hide.
  Ref<Node> mainNode;
  Ref<Image> imageRewardItem;
  Ref<Label> txtRewardValue;
  /// Marks a booster that is unlimited for a time; may be absent.
  Ref<Node> infiniteIcon;
};
