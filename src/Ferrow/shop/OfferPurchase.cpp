/*
 * Runs the steps that several buy buttons have in common, and keeps no state of its own. A buyer
 * first asks CanBuy, then calls BuyRewardGroup, which covers the screen, starts the purchase
 * through IAPManager and grants the rewards in the success callback. ImageHash supplies the
 * picture value that buyers send with their analytics.
 */
#include "Ferrow/shop/OfferPurchase.h"

#include <cstdint>

#include "Ferrow/common/alert/SimpleAlert.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/StringExtensions.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace OfferPurchase {

namespace {

/// Where the no-network toast stands above the button.
constexpr float kAlertHeight = 120;

/// The row's rewards, then the extra unlimited lives that came with the strip or popup (other extras are not sold).
std::vector<SpecReward> WithExtraLives(const SpecShop& row, const std::optional<ExtraRewards>& extras) {
  // Extras other than unlimited lives are dropped: a list with 1800 seconds of lives and two
  // boosters adds one entry.
  std::vector<SpecReward> rewards = SpecDataManager::Instance().GetRewardDataList(row.reward_group_id);
  if (extras)
    for (const auto& [item, count] : *extras)
      if (item == ItemType::LifeUnlimitedSec)
        rewards.push_back({.item_id = static_cast<int>(item), .reward_count = count});
  return rewards;
}

}  // namespace

bool CanBuy(Node& buyer) {
  const IAPManager* store = IAPManager::Find();
  const IRVManager* net = IRVManager::Find();
  // A manager that does not exist yet counts the same as one that is not ready.
  if (net && net->CurrentNetStatus() == NetStatus::NetVerified && store && store->IsStoreInitialized) return true;
  SimpleAlert::Instance().ShowAlert(buyer, Localization::Get("Message_NoInternet_Default"), kAlertHeight);
  return false;
}

void BuyRewardGroup(InAppID product, const SpecShop& row, IAPManager::Pairs pairs, std::optional<ExtraRewards> extras,
                    std::function<Action()> granted) {
  Loading::Instance().ShowLoading();
  // The answer may come long after this call returns, so the callback holds its own copies of the
  // row and extras. The same list goes in as the last argument, so a delivery after a restart
  // grants what the callback would have.
  IAPManager::Instance().BuyProduct(
      product, row.price, std::move(pairs),
      [row, extras, granted = std::move(granted)](const Platform::StorePurchase&) {
        Loading::Instance().HideLoading();
        const std::vector<SpecReward> rewards = WithExtraLives(row, extras);
        for (const SpecReward& reward : rewards)
          PlayerDataManager::GetSaveItem(static_cast<ItemType>(reward.item_id), reward.reward_count,
                                         EarnedBy::PurchaseByPackage, "PurchaseByPackage", "PurchaseByPackage");
        // The rewards are booked before the buyer's code runs. An empty `granted` is allowed and
        // leaves nothing to run after the thanks.
        Action afterThanks = granted ? granted() : Action{};
        // When the thanks popup does not open, the follow-up runs at once; otherwise a popup chain
        // waiting on it would stop here.
        if (auto* thanks =
                PopupManager::Instance().Open<PopupShopPurchaseOK>(E_Popup::PopupShopPurchaseOK, afterThanks))
          thanks->Init(rewards, false, false, {}, false, false);
        else if (afterThanks)
          afterThanks();
      },
      [](Platform::StorePurchaseFailure) {
        Loading::Instance().HideLoading();
        PopupManager::Instance().Open(E_Popup::PopupShopPurchaseFail);
      },
      WithExtraLives(row, extras));
}

std::string ImageHash(Node& root) {
  // A sum does not depend on the order in which nodes are visited. A picture shown twice counts
  // twice, images without a sprite id are left out, overflow wraps around, and a tree without
  // pictures gives "0".
  std::uint64_t sum = 0;
  root.Walk(Platform::Include::Active, [&sum](Node& node) {
    for (const Image* image : node.GetAll<Image>())
      if (!image->GetSprite().Id().empty()) sum += StringExtensions::djb2HashCaseInsensitive(image->GetSprite().Id());
  });
  return std::to_string(sum);
}

void ShowCountdown(Label& label, int shopId) {
  // The fraction of a second is dropped.
  Modules::GameUtils::SetLocalizedTimeFormat(label, static_cast<std::int64_t>(MNTimer::ShopTimer(shopId)));
}

}  // namespace OfferPurchase
