/*
 * Presents bundle offers as popups and sells them through OfferPurchase. The base class fills the
 * visible UI group from the product's shop row, sends the purchase and closes after it; the
 * derived popups choose the product, the group, the analytics name and the way of closing. Opening
 * resets what an earlier opening left, so the free-move marker and the extra rewards have to be
 * set after OnPopupOpen.
 */
#include "Ferrow/shop/PopupIAPBundle.h"

#include <algorithm>
#include <utility>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/shop/BundleInfoManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/OfferPurchase.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Ferrow/shop/StorePriceText.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

PopupIAPBundle::PopupIAPBundle(E_Popup kind, const char* titleTerm, const char* art)
    : kind(kind), titleTerm(titleTerm), art(art) {
  popupName = std::string(EnumName(kind));
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

std::string PopupIAPBundle::OfferName() const { return std::string(EnumName(kind)); }

void PopupIAPBundle::OnPopupOpen() {
  // Extras belong to one opening. SetAdditionalRewardInfos has to come after this method, or its
  // list is lost and its lives marker is hidden again below.
  additionalRewardInfos.reset();
  const int shown = GroupIndex();
  for (int i = 0; i < static_cast<int>(uiGroups.size()); ++i) {
    BundleUIGroup& group = uiGroups[static_cast<std::size_t>(i)];
    if (group.mainNode) group.mainNode->SetActive(i == shown);
    if (group.objFreeMoveInfoInGames) group.objFreeMoveInfoInGames->SetActive(false);
    if (group.objInfiniteLife) group.objInfiniteLife->SetActive(false);
  }
  // The row is looked up before the range check, so OnClickBuyItem has a row to sell even when no
  // group matches the index.
  specShopData = SpecDataManager::Instance().GetShopData(Product());
  if (shown >= static_cast<int>(uiGroups.size())) return;
  BundleUIGroup& group = uiGroups[static_cast<std::size_t>(shown)];
  if (specShopData) {
    if (group.priceText) group.priceText->SetSpecData(*specShopData);
    if (hasBuyCount && txtBuyCount) {
      const std::optional<LocalPurchaseData> bought = LocalUserDataManager::GetShopPurchaseData(specShopData->id);
      txtBuyCount->SetText(Text::Format(Localization::Get("Popup_Package_countPurchase"),
                                        specShopData->max_purchase_count - (bought ? bought->purchaseCount : 0),
                                        specShopData->max_purchase_count));
    }
    // Counts lines, not rewards, since coins go to their own label. With six lines and four
    // rewards besides coins, the loop at the end hides the last two.
    std::size_t slot = 0;
    for (const SpecReward& reward : SpecDataManager::Instance().GetRewardDataList(specShopData->reward_group_id)) {
      if (reward.item_id == static_cast<int>(ItemType::Coin)) {
        if (group.txtCoin) Modules::GameUtils::GetThousandCommaText(*group.txtCoin, reward.reward_count);
      } else if (slot < group.rewardItems.size()) {
        // A group with more rewards than the popup has lines grants them all and shows what fits.
        if (const Ref<ShopRewardItem>& line = group.rewardItems[slot++]) {
          line->SetRewardData(reward);
          if (line->mainNode) line->mainNode->SetActive(true);
        }
      }
    }
    for (; slot < group.rewardItems.size(); ++slot)
      if (group.rewardItems[slot] && group.rewardItems[slot]->mainNode)
        group.rewardItems[slot]->mainNode->SetActive(false);
  }
  appEventPopupType = PopupTypeForIAPAppEvent::HasInAppPurchase;
  openTime = static_cast<float>(Time::RealNow());
  // Taken last, because ImageHash counts only active nodes and the group and its lines have just
  // been switched. Without a main node the whole popup is hashed.
  imageNameHash = OfferPurchase::ImageHash(group.mainNode ? *group.mainNode : GetNode());
}

void PopupIAPBundle::SendCustomPopupOpenEvent(bool isAuto) {
  // Built from OfferName each time rather than from the current name, so repeated openings do not
  // pile up "_auto".
  popupName = OfferName() + (isAuto ? "_auto" : "");
  AppEventManager::OnPopupOpenCheck();
}

void PopupIAPBundle::ActivateFreeMoveNode() {
  // A negative index turns into a huge unsigned number and fails the bounds check like any other
  // index out of range.
  const std::size_t shown = static_cast<std::size_t>(GroupIndex());
  if (shown < uiGroups.size() && uiGroups[shown].objFreeMoveInfoInGames)
    uiGroups[shown].objFreeMoveInfoInGames->SetActive(true);
}

void PopupIAPBundle::SetAdditionalRewardInfos(std::vector<std::pair<ItemType, int>> infos) {
  // Looked up before the list is moved away on the next statement. Only unlimited lives switch the
  // marker on, in line with BuyRewardGroup, which sells no other extras.
  const bool givesLives =
      std::ranges::any_of(infos, [](const auto& info) { return info.first == ItemType::LifeUnlimitedSec; });
  additionalRewardInfos = std::move(infos);
  const std::size_t shown = static_cast<std::size_t>(GroupIndex());
  if (givesLives && shown < uiGroups.size() && uiGroups[shown].objInfiniteLife)
    uiGroups[shown].objInfiniteLife->SetActive(true);
}

void PopupIAPBundle::Update() {
  if (hasTimer && txtTimer && specShopData) OfferPurchase::ShowCountdown(*txtTimer, specShopData->id);
}

void PopupIAPBundle::OnClickBuyItem() {
  if (!OfferPurchase::CanBuy(GetNode()) || !specShopData) return;
  IAPManager::Pairs pairs = {{"at", PopupName()}, {"more_offer", "0"}, {"at_detail", imageNameHash}};
  if (sendsLocation) pairs.emplace_back("at_loc", "popup");
  // The popup may be gone when the store answers. The rewards are granted by BuyRewardGroup in any
  // case, and only the closing below depends on this reference.
  const Ref<PopupIAPBundle> self = this;
  OfferPurchase::BuyRewardGroup(Product(), *specShopData, std::move(pairs), additionalRewardInfos, [self]() -> Action {
    if (!self) return {};
    // Whoever opened the offer (the lobby's entry chain, for one) goes on once the thanks has closed: the thanks
    // clears the lobby's popups when it closes and would take anything opened under it unseen.
    Action opener = std::exchange(self->closeEvent, {});
    // closeEvent was emptied above, so closing cannot run the opener's action now; it is returned
    // and runs after the thanks.
    self->CloseAfterPurchase();
    return opener;
  });
}

PopupIAPWarmWelcomeBundle::PopupIAPWarmWelcomeBundle()
    : PopupIAPBundle(E_Popup::IAP_WarmWelcomeBundle, "Shop_Item_warm_welcome_bundle", "shop/item_14") {}

PopupIAPWonderfulWeekendBundle::PopupIAPWonderfulWeekendBundle()
    : PopupIAPBundle(E_Popup::IAP_WonderfulWeekendBundle, "Shop_Item_wonderful_weekend_bundle", "shop/item_18") {
  hasTimer = true;
}

void PopupIAPWonderfulWeekendBundle::CloseAfterPurchase() {
  // Closes whichever popup is on top, and does nothing when none is open.
  if (Popup* top = PopupManager::Instance().GetCurrentPopup()) top->OnPopupClose();
}

PopupIAPEpisodeClearBundle::PopupIAPEpisodeClearBundle()
    : PopupIAPBundle(E_Popup::IAP_EpisodeClearBundle, "Shop_Item_episode_success_bundle", "shop/item_21") {
  hasTimer = true;
}

PopupIAPEasterBundle::PopupIAPEasterBundle()
    : PopupIAPBundle(E_Popup::IAP_EasterEggBundle, "Shop_Item_hoppy_easter_bundle", "shop/item_22") {
  hasTimer = true;
  hasBuyCount = true;
  // Leaves the "at_loc" entry out of the purchase's analytics pairs.
  sendsLocation = false;
}

PopupIAPHardLevelBundle::PopupIAPHardLevelBundle()
    : PopupIAPBundle(E_Popup::IAP_BraceYourself, "Shop_Item_brace_yourself", "shop/item_17") {
  groupCount = 2;
  secondArt = "shop/item_20";
}

void PopupIAPHardLevelBundle::OnPopupOpen() {
  const HardLevelBundleInfo* rule = BundleInfoManager::Instance().GetBundleInfo<HardLevelBundleInfo>();
  // Settled before the base opening starts. Without a rule the plain bundle is used, which also
  // keeps the "_VIP" ending out of OfferName.
  inAppId = rule ? rule->InAppId() : InAppID::HardLevelBundle;
  PopupIAPBundle::OnPopupOpen();
}

std::string PopupIAPHardLevelBundle::OfferName() const {
  return PopupIAPBundle::OfferName() + (inAppId == InAppID::HardLevelBundle_VIP ? "_VIP" : "");
}

PopupIAPDontGiveUpNowBundle::PopupIAPDontGiveUpNowBundle()
    : PopupIAPBundle(E_Popup::IAP_DontGiveUpNow, "Shop_Item_dont_giveup_now1", "shop/item_15") {
  groupCount = 2;
  secondArt = "shop/item_16";
}

int PopupIAPDontGiveUpNowBundle::GroupIndex() const {
  const DontGiveUpBundleInfo* rule = BundleInfoManager::Instance().GetBundleInfo<DontGiveUpBundleInfo>();
  // Without a rule the first offer stands, so group, product and name all fall back to it
  // together.
  return rule ? rule->CurrentBundleIndex() : 0;
}

InAppID PopupIAPDontGiveUpNowBundle::Product() const {
  // The product is found by counting on from the first one, so index 1 gives the next enum value.
  // The bundle ids must therefore stay consecutive and in the order of the groups.
  return static_cast<InAppID>(static_cast<int>(InAppID::DontGiveUpBundle1) + GroupIndex());
}

std::string PopupIAPDontGiveUpNowBundle::OfferName() const {
  // The name counts from 1: index 0 gives "IAP_DontGiveUpNow_1".
  return Text::Format("{0}_{1}", EnumName(kind), GroupIndex() + 1);
}

void PopupIAPDontGiveUpNowBundle::OnPopupOpen() {
  // Sets the popup's name to the "_auto" form before the base opening runs. The free-move marker
  // comes last, since the base opening hides it.
  SendCustomPopupOpenEvent(true);
  PopupIAPBundle::OnPopupOpen();
  ActivateFreeMoveNode();
}

void PopupIAPDontGiveUpNowBundle::OnPopupClose() {
  Popup::OnPopupClose();
  RaiseClose(false);
}

void PopupIAPDontGiveUpNowBundle::CloseAfterPurchase() {
  // Calls the base popup's close directly. This class's own OnPopupClose would raise the callback
  // with false first and use it up, and the listener would never hear of the purchase.
  Popup::OnPopupClose();
  RaiseClose(true);
}

void PopupIAPDontGiveUpNowBundle::RaiseClose(bool bought) {
  // The callback is taken out before it runs, so one setting raises at most once, and a callback
  // that sets a new one does not have it wiped afterwards.
  const std::function<void(bool)> raise = std::exchange(OnCustomPopupClose, nullptr);
  if (raise) raise(bought);
}
