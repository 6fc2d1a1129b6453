#include "Ferrow/lobby/popups/PopupConnectionLost.h"

#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/device/Application.h"

PopupConnectionLost::PopupConnectionLost() {
  popupName = "PopupConnectionLost";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupConnectionLost::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
}

void PopupConnectionLost::OnPopupClose() {
  // The restart comes at the end of this frame, so the popup still closes as any other.
  Application::Restart();
  Popup::OnPopupClose();
}
