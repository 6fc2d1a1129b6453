/*
 * Names the popup and its sounds, and drops a close that arrives while another popup is the
 * current one.
 */
#include "Ferrow/lobby/settings/PopupAppleLogout.h"

#include "Larchway.Module.Template/popup/PopupManager.h"

PopupAppleLogout::PopupAppleLogout() {
  popupName = "PopupAppleLogout";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupAppleLogout::OnPopupClose() {
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  Popup::OnPopupClose();
}
