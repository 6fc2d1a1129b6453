/*
 * Names the talent show's introduction popup and its sounds, reports its opening, and lets its
 * play button start a level from the lobby.
 */
#include "Ferrow/events/PopupTalentShowStart.h"

#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"

PopupTalentShowStart::PopupTalentShowStart() {
  popupName = "PopupTalentShowStart";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupTalentShowStart::OnPopupOpen() { AppEventManager::OnPopupOpenCheck(); }

void PopupTalentShowStart::OnClickPlay() {
  // This popup is closed by the loop too; without a lobby manager the press only closes.
  PopupManager& popups = PopupManager::Instance();
  while (popups.IsOpendedPopup()) popups.Close();
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnClickGameStart();
}
