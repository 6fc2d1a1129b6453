#pragma once

#include <vector>

#include "Ferrow/data/spec/SpecReward.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// The reward of a rank, in a ranking row or a result panel: a gift box for a group of rewards, the coin look for
/// coins alone, or the item's picture with its count. A press on a gift box lists what it holds in the ranking
/// popup's speech bubble.
class RankingRewardItem : public Component {
public:
  Kit::Widget Compose();

  /// Keeps the list and shows it; none hides the item.
  void Initialize(const std::vector<SpecReward>& rewards);
  /// The icon's press: the ranking popup on top shows this item's rewards. Under any other popup nothing happens.
  void OnClick();

  Ref<Node> objGiftbox;
  Ref<Image> imgGiftbox;
  Ref<Node> objCoin;
  Ref<Label> txtCoinCount;
  Ref<Node> objItem;
  Ref<Image> imgItem;
  Ref<Label> txtItemCount;
  std::vector<SpecReward> rewards;
};
