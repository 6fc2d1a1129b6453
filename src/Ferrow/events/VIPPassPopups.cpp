#include "Ferrow/events/VIPPassPopups.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/StringExtensions.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/RankingSlot.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace {

constexpr float kInfoStepSeconds = 0.4f;
constexpr float kInfoArrowSeconds = 0.25f;
constexpr float kInfoLastStepSeconds = 0.35f;

// Step, pause, arrow, pause, and so on; the fourth and fifth steps have no arrow between them.
constexpr StepByStepPopup::Beat kInfoBeats[] = {{false, 0, kInfoStepSeconds},
                                                {true, 0, kInfoArrowSeconds},
                                                {false, 1, kInfoStepSeconds},
                                                {true, 1, kInfoArrowSeconds},
                                                {false, 2, kInfoArrowSeconds},
                                                {false, 3, kInfoLastStepSeconds},
                                                {false, 4, 0}};

void SetTimer(Label* label) {
  if (label)
    Modules::GameUtils::SetLocalizedTimeFormat(*label, static_cast<std::int64_t>(MNTimer::GetSeasonPassTime()));
}

/// The names of every picture in the popup, hashed and added up, tell the analytics which artwork it showed.
std::string ImageNameHash(const Node& root) {
  std::uint64_t sum = 0;
  for (const Image* image : const_cast<Node&>(root).GetAllInChildren<Image>())
    sum += StringExtensions::djb2HashCaseInsensitive(image->GetSprite().Id());
  return std::to_string(sum);
}

/// Timed items read as hours or minutes, everything else as a count.
std::string RewardCountText(const SpecReward& reward) {
  const ItemType item = reward.Item();
  if (item >= ItemType::LifeUnlimitedSec && item <= ItemType::PreBoosterRainbowUnlimitedSec)
    return reward.reward_count >= 3600 ? Platform::Text::Format("{0}h", reward.reward_count / 3600)
                                       : Platform::Text::Format("{0}m", reward.reward_count / 60);
  return Platform::Text::Format("x{0}", reward.reward_count);
}

}  // namespace

// The purchase.

PopupVIPPassActivate::PopupVIPPassActivate() {
  popupName = "PopupVIPPassActivate";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

PopupVIPPassActivate* PopupVIPPassActivate::Open(Node* objActive, bool isFreeMoveInfo, BonusPairs bonus,
                                                 Popup* prePopup) {
  auto* popup = PopupManager::Instance().Open<PopupVIPPassActivate>(
      SeasonPopupKind(E_Popup::PopupVIPPassActivate, E_Popup::PopupVIPPassActivate_Event));
  if (popup) popup->Init(objActive, isFreeMoveInfo, std::move(bonus), prePopup);
  return popup;
}

void PopupVIPPassActivate::Init(Node* objActiveValue, bool isFreeMoveInfo, BonusPairs bonus, Popup* prePopupValue) {
  objActive = objActiveValue;
  prePopup = prePopupValue;
  additionalRewardInfos = std::move(bonus);
  shopPackageData = SpecDataManager::Instance().GetShopData(InAppID::VIPPass);
  SetPriceText();
  if (objFreeMoveInfoInGames) objFreeMoveInfoInGames->SetActive(isFreeMoveInfo);
  bool isInfinite = false;
  for (const auto& [item, count] : additionalRewardInfos)
    if (item == ItemType::LifeUnlimitedSec && count > 0) isInfinite = true;
  if (objInfiniteLife) objInfiniteLife->SetActive(isInfinite);
}

void PopupVIPPassActivate::SetPriceText() {
  IAPManager& store = IAPManager::Instance();
  if (const Platform::StoreProduct* product = store.IsStoreInitialized ? store.GetProduct(InAppID::VIPPass) : nullptr) {
    // The store's amount with its currency code, as "4.99 USD".
    if (txtPrice)
      txtPrice->SetText(
          Platform::Text::Format("{0} {1}", Platform::Text::Number(product->localizedPrice), product->isoCurrencyCode));
    if (btnBuy) btnBuy->SetInteractable(store.AvailableToPurchaseProduct(InAppID::VIPPass));
    return;
  }
  // Before the store is ready the list price shows, and the button stays usable: the store then says no.
  const float price = shopPackageData ? shopPackageData->price : 0.f;
  if (txtPrice) txtPrice->SetText(Platform::Text::Format("US$ {0}", Platform::Text::Number(price, "0.00")));
  if (btnBuy) btnBuy->SetInteractable(true);
}

const IAPProduct* PopupVIPPassActivate::GetInAppID() { return IAPManager::FindProduct(InAppID::VIPPass); }

void PopupVIPPassActivate::OnPopupOpen() {
  AppEventManager::OnPopupOpenCheck();
  appEventPopupType = PopupTypeForIAPAppEvent::HasInAppPurchase;
  openTime = static_cast<float>(Platform::Time::RealNow());
  if (const IAPProduct* product = GetInAppID()) productId = product->marketProductKey();
  imageNameHash = ImageNameHash(GetNode());
}

void PopupVIPPassActivate::Update() { SetTimer(txtTimer.Get()); }

std::string PopupVIPPassActivate::CheckPopup() const {
  if (!prePopup) return "shop";
  return prePopup->type == E_Popup::PopupMoreLives ? "morelive_popup" : "continue_popup";
}

void PopupVIPPassActivate::OnClickSeasonPass() {
  Loading::Instance().ShowLoading();
  IAPManager::Pairs params{{"at", popupName}, {"more_offer", "0"}, {"at_detail", imageNameHash}, {"at_loc", "popup"}};
  const float price = shopPackageData ? shopPackageData->price : 0.f;
  const Ref<PopupVIPPassActivate> self = this;
  IAPManager::Instance().BuyProduct(
      InAppID::VIPPass, price, std::move(params),
      [self](const Platform::StorePurchase&) {
        Loading::Instance().HideLoading();
        PlayerDataManager::state->isBuySeasonPass = true;
        const std::string at = self ? self->CheckPopup() : "shop";
        if (self) {
          self->SuccessBuyItem();
        } else {
          // The popup went while the store sheet showed: what was paid for is taken all the same.
          IAPManager::GrantVipPass();
        }
        AppEventManager::SendAppEventSeasonPassActive("vip_pass",
                                                      static_cast<int>(std::nearbyint(MNTimer::GetSeasonPassTime())),
                                                      at, PlayerDataManager::SeasonPass());
      },
      [](Platform::StorePurchaseFailure) {
        Loading::Instance().HideLoading();
        PopupManager::Instance().Open(E_Popup::PopupShopPurchaseFail);
      });
}

void PopupVIPPassActivate::SuccessBuyItem() {
  IAPManager::GrantVipPass();
  if (objActive) objActive->SetActive(false);
  for (const auto& [item, count] : additionalRewardInfos)
    if (item == ItemType::LifeUnlimitedSec && count > 0)
      PlayerDataManager::GainItem(ItemType::LifeUnlimitedSec, count, EarnedBy::SeasonPass, "PurchaseByPass", "0");
  // The ranking page's own row and its list's row of the player take the pass's name look.
  if (MNRanking* ranking = MNRanking::Find()) {
    if (ranking->myRank) ranking->myRank->MySetFont();
    ranking->RefeshData();
  }
  // The store's buyer saves and uploads the record as soon as this returns, before it confirms the payment.
  Popup::OnPopupClose();
  PopupManager& popups = PopupManager::Instance();
  if (SceneControlManager::IsCurrent(E_SCENE::Game)) {
    popups.Open(SeasonPopupKind(E_Popup::PopupShopPurchaseOK_VIPPass, E_Popup::PopupShopPurchaseOK_VIPPass_Event));
    return;
  }
  // A pass popup opened by a popup chain (the won level's, the season's introduction) carries the rest of that chain
  // in its close; every popup goes now without its close, so the chain goes on after the pass popup that the
  // rewards open at the end.
  std::vector<Action> closes;
  for (const auto& open : popups.OpenedPopups())
    if (auto* pass = dynamic_cast<PopupSeasonPass*>(open.Get()))
      if (Action then = pass->TakeCloseEvent()) closes.push_back(std::move(then));
  Action chain;
  if (!closes.empty())
    chain = [closes = std::move(closes)] {
      for (const Action& then : closes) then();
    };
  popups.DeleteAllPopup();
  auto* thanks = popups.Open<PopupShopPurchaseOK>(E_Popup::PopupShopPurchaseOK);
  // The thanks shows what the pass brought; with its season-pass flag nothing flies from it, and the lobby opens the
  // rewards after it.
  if (thanks) {
    PopupVIPPassActRewards::afterUnlock = std::move(chain);
    thanks->Init(PopupVIPPassActRewards::Granted(), false, false, {}, false, true);
  } else if (chain) {
    chain();
  }
}

// What the pass brought.

PopupVIPPassActRewards::PopupVIPPassActRewards() {
  popupName = "PopupVIPPassActRewards";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupVIPPassActRewards::OnPopupOpen() {
  AppEventManager::OnPopupOpenCheck();
  listItem = Granted();
  ShowRewards();
}

void PopupVIPPassActRewards::OnPopupClose() {
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  // What the purchase's opener left to run goes on after the pass popup opened at the end.
  Action then = std::exchange(afterUnlock, {});
  Popup::OnPopupClose();
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) {
    UnlockSeapassLockStatic(std::move(then));
    return;
  }
  // The grants were made at the purchase; these flights only show them.
  lobby->CreateRewardItem(listItem, [then = std::move(then)] {
    if (UIManagerLobby::Find())
      PopupVIPPassActRewards::UnlockSeapassLockStatic(then);
    else if (then)
      then();
  });
}

std::vector<SpecReward> PopupVIPPassActRewards::Granted() {
  return {SpecReward{.item_id = static_cast<int>(ItemType::Life), .reward_count = IAPManager::kVipPassLives}};
}

void PopupVIPPassActRewards::ShowRewards() {
  for (std::size_t i = 0; i < rewardLines.size(); ++i) {
    const bool isShown = i < listItem.size();
    if (rewardLines[i]) rewardLines[i]->SetActive(isShown);
    if (!isShown) continue;
    const SpecReward& reward = listItem[i];
    if (const MNRes* res = &MNRes::Instance(); rewardIcons[i])
      if (const Sprite* sprite = res->GetRewardSprite(reward.Item())) rewardIcons[i]->SetSprite(*sprite);
    if (rewardCounts[i]) rewardCounts[i]->SetText(RewardCountText(reward));
  }
}

void PopupVIPPassActRewards::UnlockSeapassLock() { UnlockSeapassLockStatic(); }

void PopupVIPPassActRewards::UnlockSeapassLockStatic(Action then) {
  auto* pass = PopupManager::Instance().Open<PopupSeasonPass>(
      SeasonPopupKind(E_Popup::PopupVIPPass, E_Popup::PopupVIPPass_Event), then);
  if (pass)
    pass->Init(true, PlayerDataManager::SeasonPassKey(), true, false, true);
  else if (then)
    then();
}

// How the pass works.

PopupVIPPassInfo::PopupVIPPassInfo() {
  popupName = "PopupVIPPassInfo";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupVIPPassInfo::Init() { RestartSequence(); }

std::span<const StepByStepPopup::Beat> PopupVIPPassInfo::Beats() const { return kInfoBeats; }

// The season's start and end.

PopupVIPPassStart::PopupVIPPassStart() {
  popupName = "PopupVIPPassStart";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupVIPPassStart::OnPopupOpen() { AppEventManager::OnPopupOpenCheck(); }

void PopupVIPPassStart::Update() { SetTimer(textRemainTime.Get()); }

PopupVIPPassEnd::PopupVIPPassEnd() {
  popupName = "PopupVIPPassEnd";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupVIPPassEnd::OnPopupOpen() { AppEventManager::OnPopupOpenCheck(); }
