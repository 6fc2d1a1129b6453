#include "Ferrow/lobby/popups/PopupNotEnoughStars.h"
#include "Ferrow/lobby/UIManagerLobby.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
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
    // PENDING(level): PopupMoreLives opens with backBlockingOrder -1 and is filled by its Init.
    return;
  }
  const SpecDataManager* tables = SpecDataManager::Find();
  // Past the last level there is nothing to play for stars yet.
  if (tables && tables->IsOverMaxLevel(PlayerDataManager::Level())) return;
  // PENDING(level): FerrowIngameManager::startRute = StartLevelRute::Main.
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickGameStart();
}
