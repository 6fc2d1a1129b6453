#include "Ferrow/shop/PopupShopPurchaseOK.h"

#include <utility>

#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Text.h"

namespace {

/// Seconds and timed boosters read as hours or minutes, everything else as a count.
std::string CountText(const SpecReward& reward) {
  const auto item = static_cast<ItemType>(reward.item_id);
  if (item >= ItemType::LifeUnlimitedSec && item <= ItemType::PreBoosterRainbowUnlimitedSec)
    return reward.reward_count >= 3600 ? Text::Format("{0}h", reward.reward_count / 3600)
                                       : Text::Format("{0}m", reward.reward_count / 60);
  if (item == ItemType::Coin) return Text::Number(reward.reward_count, "N0");
  return Text::Format("x{0}", reward.reward_count);
}

}  // namespace

PopupShopPurchaseOK::PopupShopPurchaseOK() {
  popupName = "PopupShopPurchaseOK";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupShopPurchaseOK::Init(std::vector<SpecReward> boxData, bool isCoin, bool isGacha,
                               std::vector<PinataData> pinataData, bool isLobbyTab, bool isSeasonPass) {
  this->boxData = std::move(boxData);
  this->isCoin = isCoin;
  this->isGacha = isGacha;
  this->pinataData = std::move(pinataData);
  this->isLobbyTab = isLobbyTab;
  this->isSeasonPass = isSeasonPass;
  const MNRes* res = MNRes::Find();
  for (size_t line = 0; line < rewardLines.size(); ++line) {
    const bool isShown = line < this->boxData.size();
    if (rewardLines[line]) rewardLines[line]->SetActive(isShown);
    if (!isShown) continue;
    const SpecReward& reward = this->boxData[line];
    const Sprite* sprite = res ? res->GetRewardSprite(static_cast<ItemType>(reward.item_id)) : nullptr;
    if (sprite && rewardIcons[line]) rewardIcons[line]->SetSprite(*sprite);
    if (rewardCounts[line]) rewardCounts[line]->SetText(CountText(reward));
    // As on the offer's own reward lines: a pre-booster for a time, not one to use once.
    const auto item = static_cast<ItemType>(reward.item_id);
    if (rewardInfinite[line])
      rewardInfinite[line]->SetActive(item > ItemType::LifeUnlimitedSec &&
                                      item <= ItemType::PreBoosterRainbowUnlimitedSec);
  }
}

void PopupShopPurchaseOK::OnPopupOpen() { AppEventManager::OnPopupOpenCheck(); }

namespace {

/// A purchase made under the level start popup or the lives popup carries on in that popup, so it must stay.
bool IsOverALevelHost() {
  for (const auto& open : PopupManager::Instance().OpenedPopups())
    if (const Popup* popup = open.Get();
        popup && (popup->type == E_Popup::PopupGameStart || popup->type == E_Popup::PopupMoreLives))
      return true;
  return false;
}

}  // namespace

void PopupShopPurchaseOK::OnPopupClose() {
  // In the lobby every popup goes first, this one too, so the base close finds it gone and would not run what its
  // opener gave it: that runs here, last, once the rewards are on their way. Over a start or lives popup only the
  // thanks closes, and the player is back where the purchase began.
  const Action then = std::exchange(closeEvent, {});
  const bool inLobby = SceneControlManager::IsCurrent(E_SCENE::Lobby);
  if (inLobby && !IsOverALevelHost()) PopupManager::Instance().DeleteAllPopup();
  if (isLobbyTab) {
    MoveLobby();
    Popup::OnPopupClose();
    if (then) then();
    return;
  }
  Popup::OnPopupClose();
  SetData(then);
}

void PopupShopPurchaseOK::MoveLobby() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (!lobby) return;
  if (isSeasonPass) {
    lobby->PurchaseLobbySeasonPass();
    return;
  }
  lobby->PurchaseLobbyItemGEt(isCoin, isGacha, boxData, pinataData);
}

void PopupShopPurchaseOK::SetData(Action then) {
  UIManagerLobby* lobby = SceneControlManager::IsCurrent(E_SCENE::Lobby) ? UIManagerLobby::Find() : nullptr;
  // Inside a level the rewards are in the save already, and nothing flies.
  if (lobby && isSeasonPass) {
    lobby->PurchaseLobbySeasonPass();
  } else if (lobby && isCoin) {
    if (!boxData.empty()) lobby->GetCoin(boxData.front());
  } else if (lobby && !isGacha) {
    // What comes next waits until the rewards have landed, as the lobby's popup chains do.
    lobby->CreateRewardItem(boxData, std::move(then));
    return;
  }
  if (then) then();
}

PopupShopPurchaseFail::PopupShopPurchaseFail() {
  popupName = "PopupShopPurchaseFail";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupShopPurchaseFail::OnPopupOpen() { AppEventManager::OnPopupOpenCheck(); }

PopupShopPurchaseOK_VIPPass::PopupShopPurchaseOK_VIPPass() {
  popupName = "PopupShopPurchaseOK_VIPPass";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupShopPurchaseOK_VIPPass::OnPopupOpen() { AppEventManager::OnPopupOpenCheck(); }

void PopupShopPurchaseOK_VIPPass::OnPopupClose() {
  Popup::OnPopupClose();
  PopupManager& popups = PopupManager::Instance();
  if (popups.GetCurrentPopupType() != E_Popup::PopupIngameContinue) return;
  // The level carries on with what the pass gives.
  auto* resume = dynamic_cast<PopupGameContinue*>(popups.GetCurrentPopup());
  if (!resume) return;
  resume->isSeapassBuy = true;
  resume->SetBuySeasonPass();
}
