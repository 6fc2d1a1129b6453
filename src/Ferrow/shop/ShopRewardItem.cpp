/*
 * Fills one reward line from a spec row, choosing the icon by item type and the wording of the
 * count by whether the item is timed.
 */
#include "Ferrow/shop/ShopRewardItem.h"

#include "Ferrow/data/ItemType.h"
#include "Ferrow/lobby/MNRes.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

void ShopRewardItem::SetRewardData(const SpecReward& reward) {
  // The timed test below is a range over ItemType, so it depends on the order of the enum's
  // values.
  const auto item = static_cast<ItemType>(reward.item_id);
  if (const MNRes* res = MNRes::Find(); res && imageRewardItem)
    if (const Sprite* sprite = res->GetRewardSprite(item)) imageRewardItem->SetSprite(*sprite);
  // Unlimited lives and the three timed pre-boosters count seconds.
  const bool isTimed = item >= ItemType::LifeUnlimitedSec && item <= ItemType::PreBoosterRainbowUnlimitedSec;
  if (txtRewardValue) {
    // Whole units, rounded down: 1800 seconds read "30m", 3600 and 5400 both "1h".
    if (isTimed)
      txtRewardValue->SetText(reward.reward_count >= 3600 ? Text::Format("{0}h", reward.reward_count / 3600)
                                                          : Text::Format("{0}m", reward.reward_count / 60));
    else
      txtRewardValue->SetText(Text::Format("x{0}", reward.reward_count));
  }
  if (infiniteIcon) infiniteIcon->SetActive(isTimed && item != ItemType::LifeUnlimitedSec);
}
