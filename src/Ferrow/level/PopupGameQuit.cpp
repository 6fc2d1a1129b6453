/*
 * Shows what giving up the level costs and applies that loss once the player confirms. Opening
 * reads the collected count and the gift step, turns them and the life state into one warning, and
 * switches the nodes by it. Confirming and cancelling share one close, and a level that ends
 * behind the question triggers it too.
 */
#include "Ferrow/level/PopupGameQuit.h"

#include "Ferrow/level/LossStakes.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupGameStart.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"

namespace {

bool IsLevelOver() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  return game && (game->state == Pebblegrid::GameState::Success || game->state == Pebblegrid::GameState::Stop);
}

void SetActive(const Ref<Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

PopupGameQuit::PopupGameQuit() {
  popupName = "PopupGameQuit";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

// Unlimited lives with stakes turn on neither life panel, so only the stakes show; with nothing at
// stake the large panel returns with its unlimited part.
PopupGameQuit::Warning PopupGameQuit::WarningFor(bool isUnlimitedLife, bool hasStakes) {
  if (!isUnlimitedLife && hasStakes)
    return {.description = "Popup_Continue_Desc_3", .showsHeartMini = true, .showsLifeLost = true};
  if (!isUnlimitedLife) return {.description = "Popup_Continue_Desc_1", .showsHeart = true, .showsLifeLost = true};
  if (hasStakes) return {.description = "Popup_Continue_Desc_3", .showsLifeLost = false};
  return {.description = "Popup_Continue_Desc_4", .showsHeart = true, .showsLifeLost = false, .showsStakes = false};
}

void PopupGameQuit::OnPopupOpen() {
  AppEventManager::OnPopupOpenCheck();
  Popup::OnPopupOpen();
  InitPopup();
}

void PopupGameQuit::InitPopup() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  collectCnt = game ? game->outGameCollectCount : 0;
  ReSettingPopup();
}

void PopupGameQuit::ReSettingPopup() {
  // Either stake alone counts. With limited lives, gift step 0 and 3 collected pieces, the warning
  // is the third description with the small heart, and the setters below receive 0 and 3.
  const int giftStep = FerrowIngameManager::gameEndInfo->lastPumbleGiftStep;
  const Warning warning =
      WarningFor(PlayerDataManager::RemainUnlimitedLifeSecond() > 0, giftStep != 0 || collectCnt != 0);
  if (localization) localization->SetTerm(warning.description);
  SetActive(pnHeart, warning.showsHeart);
  SetActive(panelHeartLose, warning.showsLifeLost);
  SetActive(panelHeartUnLimited, !warning.showsLifeLost);
  SetActive(pnHeartMini, warning.showsHeartMini);
  SetActive(panelHeartLoseMini, warning.showsLifeLost);
  SetActive(panelHeartUnLimitedMini, !warning.showsLifeLost);
  SetPumble(warning.showsStakes ? giftStep : 0);
  SetCollect(warning.showsStakes ? collectCnt : 0);
}

void PopupGameQuit::SetPumble(int step) { LossStakes::ShowGiftStep(pnPumbleGift, imgPumble, sprPumble, step); }

void PopupGameQuit::SetCollect(int count) { LossStakes::ShowCollected(imgBlock, imgBlockIcon, txtBlockCnt, count); }

void PopupGameQuit::OnPopupClose() {
  Popup::OnPopupClose();
  // Backing out of the quit goes straight back to the board, not to the pause under it.
  const PopupManager* popups = PopupManager::Find();
  // Asked only after the base close, when the pause can be the current popup; any other popup
  // found there is left open.
  if (Popup* top = popups ? popups->GetCurrentPopup() : nullptr; top && top->type == E_Popup::PopupIngamePause)
    top->OnPopupClose();
}

void PopupGameQuit::OnClickQuit() {
  // Closing comes before the retry opens: afterwards the retry would be the current popup, and the
  // check for the pause would miss it.
  OnPopupClose();
  PlayerDataManager::state->winningStreakValue = 0;
  PlayerDataManager::ClearNeedLifeReduceOnStart();
  PlayerDataManager::ConsumeLife(1, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Quit", "");
  // The retry offer; the start route stays as the level was reached.
  PopupGameStart::OpenRetry({});
  // The streak, the life and the retry do not wait for this reply.
  if (FerrowIngameManager* game = FerrowIngameManager::Find())
    game->SendGameEnd([](ResponsePacket_GameEnd reply) { OnSuccess(reply); }, nullptr, false);
}

// Static, so a reply that arrives after the popup has closed needs no instance.
void PopupGameQuit::OnSuccess(const ResponsePacket_GameEnd& reply) { FerrowIngameManager::OnLossReply(reply); }

void PopupGameQuit::Update() {
  if (IsLevelOver()) OnPopupClose();
}
