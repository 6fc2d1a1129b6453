/*
 * Sells one pack for coins, from the shop row to the grant. `OpenForShopRow` resolves a row to its
 * item, count and price and hands them to `InitPopup`, which stores them for the purchase and
 * fills the labels. A purchase then either sends the player to the shop with the shortfall, or
 * grants, charges, runs the caller's action and closes, in that order.
 */
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Ferrow/shop/PopupShop.h"

#include <fmt/format.h>

#include "Ferrow/common/utils/EnumConverter.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"

namespace {

// Both range checks rely on the order of the `ItemType` values: a new kind has to sit between the
// two ends to be recognised.
bool IsInGameBooster(ItemType type) { return type >= ItemType::BoosterHammer && type <= ItemType::BoosterShuffle; }
bool IsPreBoosterKind(ItemType type) {
  return type >= ItemType::PreBoosterHBomb && type <= ItemType::PreBoosterRainbow;
}

}  // namespace

PopupIngamePurchaseBooster::PopupIngamePurchaseBooster() {
  popupName = kPopupName;
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

// These names are part of text keys and differ from the enum in places: `BoosterVBomb` gives the
// title term "Booster_Name_Roller". A type without a case of its own becomes "Darts".
std::string_view PopupIngamePurchaseBooster::GetBoosterName(ItemType type) {
  switch (type) {
    case ItemType::PreBoosterHBomb: return "PreBoosterHBomb";
    case ItemType::PreBoosterSimpleBomb: return "PreBoosterSimpleBomb";
    case ItemType::PreBoosterRainbow: return "PreBoosterRainbow";
    case ItemType::BoosterHammer: return "Hammer";
    case ItemType::BoosterVBomb: return "Roller";
    case ItemType::BoosterShuffle: return "Shuffler";
    default: return "Darts";
  }
}

std::string PopupIngamePurchaseBooster::AnalyticsName(ItemType type, std::string_view fallback) {
  if (IsPreBoosterKind(type)) return fmt::format("PopupPurchaseBooster_{}", EnumConverter::ToLogName(type));
  if (IsInGameBooster(type)) return fmt::format("PopupPurchaseItem_{}", EnumConverter::ToLogName(type));
  return std::string(fallback);
}

bool PopupIngamePurchaseBooster::OpenForShopRow(ShopCoin row, std::function<void()> onSuccess) {
  const SpecDataManager* tables = SpecDataManager::Find();
  const std::optional<SpecShopCoin> shop = tables ? tables->GetCoinShopData(row) : std::nullopt;
  if (!shop) return false;
  // `tables` cannot be null here, since a missing table leaves `shop` empty and has already
  // returned.
  const std::vector<SpecReward> rewards = tables->GetRewardDataList(shop->reward_group_id);
  if (rewards.empty()) return false;
  auto* popup = PopupManager::Instance().Open<PopupIngamePurchaseBooster>(E_Popup::PopupIngamePurchaseBooster);
  if (!popup) return false;
  // The first reward of the group alone decides the item and the count.
  popup->InitPopup(static_cast<ItemType>(rewards[0].item_id), rewards[0].reward_count, shop->Price(),
                   std::move(onSuccess));
  return true;
}

void PopupIngamePurchaseBooster::InitPopup(ItemType type, int count, int price, std::function<void()> onSuccess) {
  itemType = type;
  rewardCount = count;
  coinAmount = price;
  onPurchaseSuccess = std::move(onSuccess);

  // The name depends on the item, so it is set at each filling, ahead of the analytics check.
  popupName = AnalyticsName(type, kPopupName);
  AppEventManager::OnPopupOpenCheck();

  if (textTitle) textTitle->SetTerm(fmt::format("Booster_Name_{}", GetBoosterName(type)));
  if (textRewardCount) textRewardCount->SetText(fmt::format("x{}", rewardCount));
  if (textGoldPrice) textGoldPrice->SetText(std::to_string(coinAmount));
  if (imageBooster) {
    if (const Sprite* sprite = MNRes::Instance().GetRewardSprite(type)) imageBooster->SetSprite(*sprite);
  }
  if (textBoosterDesc) textBoosterDesc->SetTerm(fmt::format("Popup_Purchase_{}", EnumName(type)));
}

void PopupIngamePurchaseBooster::OnClickPurchase() {
  const int balance = PlayerDataManager::Coin();
  // With 600 coins and a price of 900 the shop opens with -300, and the stored action stays for
  // another try. A balance equal to the price goes through and leaves 0.
  if (balance < coinAmount) {
    // Nothing is spent; this popup stays under the shop.
    PopupShop::Open(balance - coinAmount);
    return;
  }
  // Affects only the labels passed along with the grant and the spend, not what is granted or
  // charged.
  const bool inGame = IsInGameBooster(itemType);
  const std::string detail = std::to_string(static_cast<int>(itemType));
  AppEventManager::StartTransaction();
  // The pack is granted before the coins go, so that the one save that the spend makes holds both: a crash can then
  // never keep the price and lose what it paid for.
  PlayerDataManager::GainItem(itemType, rewardCount, EarnedBy::PurchaseByCoin, "PurchaseByCoin",
                              inGame ? "ingame" : "PopupReady");
  PlayerDataManager::ConsumeCoin(coinAmount, ConsumeBy::BuyBooster, inGame ? "IngameItem" : "PreBooster", detail);
  AppEventManager::EndTransaction();
  // The lobby's coin counter follows only what it is told, as its fly-ins count coins up as they land.
  if (SceneControlManager::IsCurrent(E_SCENE::Lobby))
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetCurrenctText(ItemType::Coin);
  // The action may open another popup or select a booster; take it off this pooled instance first.
  std::function<void()> success = std::move(onPurchaseSuccess);
  // A moved-from `std::function` is valid but may hold anything, so it is emptied explicitly.
  onPurchaseSuccess = nullptr;
  if (success) success();
  OnPopupClose();
}
