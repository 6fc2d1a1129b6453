/*
 * Shows one shop row in the store's slot and carries its purchase from the tap to the grant and
 * the thanks popup. SetData fills the slot from the row, and its contents land in boxData or, for
 * a coin pack, behind the isCoin flag. OnClickItem draws reward boxes first where the slot sells
 * them, then hands IAPManager a success and a failure callback. The success path leads to
 * OnBought, which grants what RewardsToGrant reads from that same state. Purchase events hide a
 * slot whose limit is used up, and SetWeekGachaSlot starts the count again.
 */
#include "Ferrow/shop/ItemShopSlot.h"

#include <algorithm>
#include <cmath>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/PurchaseUserTier.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/RankingSlot.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/OfferPurchase.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Ferrow/shop/PurchaseTime.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/device/Input.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace {

PurchaseUserTier Tier() { return static_cast<PurchaseUserTier>(PlayerDataManager::state->user_pu_tier); }

// A row without a purchase record counts as never bought.
int LocalPurchaseCount(int shopId) {
  const std::optional<LocalPurchaseData> data = LocalUserDataManager::GetShopPurchaseData(shopId);
  return data ? data->purchaseCount : 0;
}

bool IsSpringEvent() { return PlayerDataManager::CheckEvent(1); }

// Both success paths of OnClickItem, with the slot alive or gone, book through here, so the
// rewards carry the same source either way.
void GrantRewards(const std::vector<SpecReward>& rewards) {
  for (const SpecReward& reward : rewards)
    PlayerDataManager::GetSaveItem(static_cast<ItemType>(reward.item_id), reward.reward_count,
                                   EarnedBy::PurchaseByPackage, "PurchaseByPackage", "PurchaseByPackage");
}

}  // namespace

// The hash covers just the pictures that are active at this moment, because ImageHash skips
// inactive nodes. It is kept for the analytics of later purchases and does not follow changes that
// SetData makes.
void ItemShopSlot::Awake() {
  IAPManager::OnPurchaseSuccess().Subscribe(this, &ItemShopSlot::OnPurchaseSuccess);
  ComputeImageNameHash();
}

// The event is static and outlives the slot, so the subscription has to end with it.
void ItemShopSlot::OnDestroy() { IAPManager::OnPurchaseSuccess().Unsubscribe(this, &ItemShopSlot::OnPurchaseSuccess); }

void ItemShopSlot::ComputeImageNameHash() { imageNameHash = OfferPurchase::ImageHash(GetNode()); }

void ItemShopSlot::SetData(ShopPackageData package, int idx, const SpecShop& row, const std::vector<PinataData>&) {
  this->idx = idx;
  specShopData = row;
  // SetTag reads specShopData, so the row is stored before this call.
  SetTag();
  maxCnt = row.max_purchase_count;
  shopPackageData = std::move(package);
  for (const Ref<Label>& label : {txtBundleName, txtSpringBundleName})
    if (label) label->SetText(Localization::Get(row.item_name.value_or("")));
  // A pass has no reward lines and no limit text. It needs only its background and its price, and
  // both follow the spring event.
  if (isVipPass) {
    SetEvent();
    SetPriceText();
    return;
  }
  // For a reward box the package's itemCount is not an amount: it is the key of the reward group
  // whose contents fill boxData. Gacha slots skip this, since their boxes are drawn at the click.
  if (!isGacha && shopPackageData.itemId == static_cast<int>(ItemType::RewardBox))
    boxData = SpecDataManager::Instance().GetRewardDataList(shopPackageData.itemCount);
  const int bought = LocalPurchaseCount(row.id);
  // A limit of 0 or less means unlimited, and the text is hidden. With a limit of 5 and 2 bought,
  // the text is formatted with 3 and 5.
  if (txtLimitCnt) {
    txtLimitCnt->GetNode().SetActive(maxCnt > 0);
    txtLimitCnt->SetText(Text::Format(Localization::Get("Popup_Package_countPurchase"), maxCnt - bought, maxCnt));
  }
  if (!isGacha) {
    if (!boxData.empty()) {
      std::size_t k = 0;
      for (const SpecReward& reward : boxData) {
        // Coins go to their own label and take no reward line, so k counts only the lines in use.
        if (reward.item_id == static_cast<int>(ItemType::Coin)) {
          SetCoinRewardData(ItemType::Coin, reward.reward_count);
        } else if (k < rewardItems.size()) {
          // A bundle with more rewards than the slot has lines grants them all and shows what fits.
          if (rewardItems[k]) rewardItems[k]->SetRewardData(reward);
          if (rewardItems[k] && rewardItems[k]->mainNode) rewardItems[k]->mainNode->SetActive(true);
          ++k;
        }
      }
      // A group shows when at least one filled line falls into it. With groups of 3 and 3, four
      // lines give left = 4, then 1, so both groups show; three lines leave 0 after the first, so
      // the second stays hidden.
      int left = static_cast<int>(k);
      std::size_t groups = 0;
      for (const int g : boosterCountsPerGroup) {
        if (left > 0) ++groups;
        left -= g;
      }
      for (std::size_t i = 0; i < boostersGroups.size(); ++i)
        if (boostersGroups[i]) boostersGroups[i]->SetActive(i < groups);
      // Lines past the last reward are switched off, so that nothing from the layout or an earlier
      // row shows in them.
      for (std::size_t i = k; i < rewardItems.size(); ++i)
        if (rewardItems[i] && rewardItems[i]->mainNode) rewardItems[i]->mainNode->SetActive(false);
    } else {
      // A row with no box contents is sold as a single item. The flag makes RewardsToGrant return
      // the package's own item and count, even after OnBought has filled boxData.
      isCoin = true;
      SetCoinRewardData(static_cast<ItemType>(shopPackageData.itemId), shopPackageData.itemCount);
    }
  }
  SetPriceText();
}

void ItemShopSlot::SetTag() {
  if (!pnTag || !specShopData) return;
  // The tag starts hidden, so a row that is neither popular nor on sale shows none. The popular
  // badge wins over a sale: a row with both shows only the badge.
  pnTag->SetActive(false);
  if (specShopData->id == SpecDataManager::Instance().GetPopularBadgeTarget(Tier())) {
    if (txtTag) txtTag->SetText(Localization::Get("Popup_Shop_Popular_Tag"));
    pnTag->SetActive(true);
  } else if (specShopData->sale > 0 && txtTag) {
    txtTag->SetText(std::to_string(specShopData->sale) + Localization::Get("Popup_Shop_Sale_Tag"));
    pnTag->SetActive(true);
  }
}

void ItemShopSlot::SetPriceText() {
  if (!specShopData) return;
  // Only the pass has a second, spring set of label and button. Label and button are picked
  // together, so that the button switched off below is the one beside the price shown.
  const bool isSpringLook = isVipPass && IsSpringEvent();
  const Ref<Label> label = isSpringLook ? txtSpringPrice : txtPrice;
  const Ref<Button> button = isSpringLook ? btnSpringBuy : btnBuy;
  if (!label) return;
  const IAPManager* iap = IAPManager::Find();
  const InAppID product = specShopData->InAppID();
  const Platform::StoreProduct* storeProduct = iap && iap->IsStoreInitialized ? iap->GetProduct(product) : nullptr;
  // A store that does not know the product shows the list price, as one that is not ready does.
  if (!storeProduct) {
    // The list price keeps two decimals, so 4.5 reads "US$ 4.50", while the store's price below
    // drops trailing zeros and reads "4.5 USD".
    label->SetText(Text::Format("US$ {0}", Text::Number(specShopData->price, "0.00")));
    return;
  }
  label->SetText(
      Text::Format("{0} {1}", Text::Number(storeProduct->localizedPrice, "0.##"), storeProduct->isoCurrencyCode));
  // A store product was found, so iap is not null here. The button is only ever switched off in
  // this method, not on again.
  if (!iap->AvailableToPurchaseProduct(product) && button) button->SetInteractable(false);
}

void ItemShopSlot::SetEvent() {
  if (objBg.empty()) return;
  for (const Ref<Node>& bg : objBg)
    if (bg) bg->SetActive(false);
  // The second background is the spring one. A slot with a single background keeps it during the
  // event, so the index stays within the list.
  const std::size_t shown = IsSpringEvent() && objBg.size() > 1 ? 1 : 0;
  if (objBg[shown]) objBg[shown]->SetActive(true);
}

void ItemShopSlot::SetCoinRewardData(ItemType itemType, int count) {
  if (itemType == ItemType::Coin && txtCoin) Modules::GameUtils::GetThousandCommaText(*txtCoin, count);
}

void ItemShopSlot::OnCliCkInfo() {
  if (pnPinataInfo) pnPinataInfo->SetActive(true);
}

void ItemShopSlot::Update() {
  // Any press closes the info panel, wherever it lands.
  if (pnPinataInfo && pnPinataInfo->IsActiveSelf() && Platform::Input::IsPointerDown()) pnPinataInfo->SetActive(false);
  if (txtTimer && GetNode().IsActiveInHierarchy()) {
    // The cast drops the fraction, so with half a second left the clock reads zero while the row
    // is still shown; the row goes once the time is used up.
    const double left = MNTimer::ShopTimer(idx);
    Modules::GameUtils::SetLocalizedTimeFormat(*txtTimer, static_cast<std::int64_t>(left));
    if (timerRow) timerRow->SetActive(left > 0);
  }
}

void ItemShopSlot::OnClickItem() {
  // CanBuy tells the player itself why nothing starts, so no message is needed here.
  if (!OfferPurchase::CanBuy(GetNode()) || !specShopData) return;
  if (isVipPass && !PlayerDataManager::IsSeasonPass()) {
    // The pass's own popup sells it, in the spring skin during the spring event.
    PopupVIPPassActivate::Open(&GetNode(), false, {}, nullptr);
    return;
  }
  if (isGacha) {
    // The boxes are drawn before the payment, so what is paid for is what is granted.
    Gacha();
    if (boxData.empty()) {
      Log::Warning("shop row {} draws no reward boxes, so it is not sold", idx);
      return;
    }
  }
  // The cover goes up before the purchase starts, and both callbacks take it down. BuyProduct also
  // calls the failure callback when it cannot start, which is why its result is not checked.
  Loading::Instance().ShowLoading();
  // Set before the pairs are built, so a purchase from the lobby tab reports "more_offer" as "1".
  if (isLobbyTab) PlayerDataManager::state->isClickMore = true;
  const Pairs pairs = {{"at", isLobbyTab ? "lobby_shop" : "PopupShop"},
                       {"more_offer", PlayerDataManager::state->isClickMore ? "1" : "0"},
                       {"at_detail", imageNameHash},
                       {"at_loc", "shop"}};
  // The store may answer after the slot is destroyed. This reference tells the callback whether
  // the slot is still there, and the rewards are captured by value for the case that it is not.
  const Ref<ItemShopSlot> self = this;
  // The last argument is what a delivery after a restart grants. It is left empty for the pass,
  // which makes the manager fall back to the product's shop row.
  IAPManager::Instance().BuyProduct(
      specShopData->InAppID(), shopPackageData.priceDollar, pairs,
      [self, rewards = RewardsToGrant(), vipPass = isVipPass](const Platform::StorePurchase&) {
        Loading::Instance().HideLoading();
        if (self) {
          self->OnBought();
          return;
        }
        // The slot went before the store answered: what was paid for is granted all the same.
        if (vipPass)
          IAPManager::GrantVipPass();
        else
          GrantRewards(rewards);
      },
      [](Platform::StorePurchaseFailure) {
        Loading::Instance().HideLoading();
        PopupManager::Instance().Open(E_Popup::PopupShopPurchaseFail);
      },
      isVipPass ? std::vector<SpecReward>{} : RewardsToGrant());
}

void ItemShopSlot::OnBought() {
  if (isVipPass) {
    VipPassBuy();
    // Read after VipPassBuy, so that the time reported belongs to the pass just granted.
    const double seconds = MNTimer::GetSeasonPassTime();
    AppEventManager::SendAppEventSeasonPassActive("vip_pass", static_cast<int>(std::nearbyint(seconds)), "shop",
                                                  PlayerDataManager::SeasonPass());
    return;
  }
  // Storing the list back gives the thanks popup exactly what was granted, including the single
  // entry of a coin pack.
  boxData = RewardsToGrant();
  GrantRewards(boxData);
  PopupManager& popups = PopupManager::Instance();
  // The popup shop closes before the thanks opens. The lobby tab is not a popup, so there is
  // nothing of its own to close.
  if (!isLobbyTab)
    if (Popup* top = popups.GetCurrentPopup()) top->OnPopupClose();
  if (auto* thanks = popups.Open<PopupShopPurchaseOK>(E_Popup::PopupShopPurchaseOK))
    thanks->Init(boxData, isCoin, isGacha, realPinataData, isLobbyTab, false);
}

std::vector<SpecReward> ItemShopSlot::RewardsToGrant() const {
  // A coin pack sells its coins only; a drawn reward box sells what was drawn.
  if (!isCoin && !boxData.empty()) return boxData;
  // A pack of 500 coins becomes one entry: the coin item with a count of 500.
  return {{.item_id = shopPackageData.itemId, .reward_count = shopPackageData.itemCount}};
}

// The pass is granted first, so that the ranking refresh and the popups that follow work with the
// pass already held.
void ItemShopSlot::VipPassBuy() {
  IAPManager::GrantVipPass();
  if (SceneControlManager::IsCurrent(E_SCENE::Lobby))
    if (MNRanking* ranking = Scenes::Find<MNRanking>()) {
      if (ranking->myRank) ranking->myRank->MySetFont();
      ranking->RefeshData();
    }
  PopupManager& popups = PopupManager::Instance();
  // In a running game the other popups stay and a separate thanks popup opens over them.
  if (SceneControlManager::IsCurrent(E_SCENE::Game)) {
    popups.Open(IsSpringEvent() ? E_Popup::PopupShopPurchaseOK_VIPPass_Event : E_Popup::PopupShopPurchaseOK_VIPPass);
    return;
  }
  // All popups are cleared before the thanks opens; the other way round, the thanks would be
  // cleared with them.
  popups.DeleteAllPopup();
  if (auto* thanks = popups.Open<PopupShopPurchaseOK>(E_Popup::PopupShopPurchaseOK))
    thanks->Init({}, false, false, {}, false, true);
}

void ItemShopSlot::OnPurchaseSuccess(InAppID inAppID, Pairs) {
  // Each slot hears of every purchase and reacts only to its own product. Rows without a limit are
  // never hidden here; with a limit of 3 the slot stays at counts 1 and 2 and goes at 3.
  if (maxCnt <= 0 || !specShopData || inAppID != specShopData->InAppID()) return;
  if (LocalPurchaseCount(idx) >= maxCnt) GetNode().SetActive(false);
}

// Each number in the row's comma-separated list is a reward group and becomes one box; pieces that
// are not numbers are skipped, so "4,x,7" gives two boxes. A new call throws the previous draw
// away. With no usable group both lists end up empty, and OnClickItem then refuses the sale.
void ItemShopSlot::Gacha() {
  realPinataData.clear();
  if (!specShopData) return;
  const SpecDataManager& spec = SpecDataManager::Instance();
  std::vector<PinataData> boxes;
  for (const std::string& piece : Text::Split(specShopData->gatcha_group_id_list.value_or(""), ',')) {
    const std::optional<int> group = Text::ParseInt(piece);
    if (!group) continue;
    PinataData box;
    const int count = spec.GetPinataRewardCnt(*group);
    // The group is drawn count times and all results go into the same box: two draws of one reward
    // each make a box of two.
    for (int i = 0; i < count; ++i)
      for (SpecReward& reward : spec.GetRewardGacha(*group)) box.rewards.push_back(std::move(reward));
    // A group whose first box row names a coin range is a box of coins.
    const std::vector<SpecGachaReward> rows = spec.specData.gatcha_reward.value_or(std::vector<SpecGachaReward>{});
    const auto first = std::ranges::find(rows, *group, &SpecGachaReward::group_id);
    // A missing description counts as "0", and such a group takes the slot's own box type.
    box.boxType = first != rows.end() && first->reward_desc.value_or("0") != "0" ? BoxType::Coin : type;
    boxes.push_back(std::move(box));
  }
  boxData.clear();
  // The same draw is kept twice: flat in boxData, which is what gets granted, and box by box in
  // realPinataData for the thanks popup. The copy has to come before the move below.
  for (const PinataData& box : boxes) boxData.insert(boxData.end(), box.rewards.begin(), box.rewards.end());
  realPinataData = std::move(boxes);
}

void ItemShopSlot::SetWeekGachaSlot() {
  const auto records = PlayerDataManager::GetShopGoodsData();
  if (const std::shared_ptr<UserShopGoodsData> record = PlayerDataManager::GetShopGoodsData(idx)) {
    const Platform::DateTime now = MNTimer::CurrentTimePST();
    // An empty or unreadable purchase time is taken as now, which falls in the current week and so
    // does not start the count again by itself.
    if (record->purchase_datetime.empty()) record->purchase_datetime = FormatPurchaseTime(now);
    const Platform::DateTime bought = ParsePurchaseTime(record->purchase_datetime).value_or(now);
    // The count stands only while the sale window has not been reset and the purchase lies in the
    // current week. Otherwise, or without a record, it starts from 0.
    if (!MNTimer::isResetShop(idx, bought) && MNTimer::GetCurrentWeek(bought) == MNTimer::GetCurrentWeek(now)) return;
  }
  ResetData(0);
}

// The count is kept in the player's shop record and in the local purchase data, and both are
// written so that they agree. currentLimitCnt goes to 0, so the label shows the full allowance,
// "3/3" for a limit of 3.
void ItemShopSlot::ResetData(int count) {
  currentLimitCnt = 0;
  PlayerDataManager::UpdateShopGoodsData(idx, count);
  LocalUserDataManager::UpdateShopPurchaseData(idx, count);
  if (txtLimitCnt) txtLimitCnt->SetText(Text::Format("{0}/{1}", maxCnt - currentLimitCnt, maxCnt));
}
