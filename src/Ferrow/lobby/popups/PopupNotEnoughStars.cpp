#include "Ferrow/lobby/popups/PopupNotEnoughStars.h"
#include "Ferrow/lobby/UIManagerLobby.h"

#include "Larchway.Module.Template/popup/PopupManager.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/services/analytics/AppEventManager.h"

PopupNotEnoughStars::PopupNotEnoughStars() {
  popupName = "PopupNotEnoughStars";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupNotEnoughStars::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
}

void PopupNotEnoughStars::OnClickContinueBtn() {
  // Under another popup, or on a second tap while it closes, it acts no more.
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  OnPopupClose();
  if (PlayerDataManager::Life() <= 0 && PlayerDataManager::RemainUnlimitedLifeSecond() <= 0) {
    PopupMoreLives::Open();
    return;
  }
  const SpecDataManager* tables = SpecDataManager::Find();
  // Past the last level there is nothing to play for stars yet.
  if (tables && tables->IsOverMaxLevel(PlayerDataManager::Level())) return;
  *FerrowIngameManager::startRute = StartLevelRute::Main;
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickGameStart();
}
