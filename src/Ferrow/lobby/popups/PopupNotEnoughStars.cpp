#include "Ferrow/lobby/popups/PopupNotEnoughStars.h"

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
  OnPopupClose();
  if (PlayerDataManager::Life() <= 0 && PlayerDataManager::RemainUnlimitedLifeSecond() <= 0) {
    PopupMoreLives::Open();
    return;
  }
  const SpecDataManager* tables = SpecDataManager::Find();
  // Past the last level there is nothing to play for stars yet.
  if (tables && tables->IsOverMaxLevel(PlayerDataManager::Level())) return;
  *FerrowIngameManager::startRute = StartLevelRute::Main;
  // PENDING(lobby): UIManagerLobby::OnClickGameStart, the lobby's play button, which opens the start popup.
}
