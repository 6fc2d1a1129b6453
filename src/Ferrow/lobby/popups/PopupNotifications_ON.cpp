#include "Ferrow/lobby/popups/PopupNotifications_ON.h"

#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"

PopupNotifications_ON::PopupNotifications_ON() {
  popupName = "PopupNotifications_ON";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupNotifications_ON::OnPopupOpen() {
  Popup::OnPopupOpen();
  AppEventManager::OnPopupOpenCheck();
}

void PopupNotifications_ON::OnClickGoToOperatingSystemSetting() {
  // Like its close, the button acts only for the popup on top: the player is not sent away from a popup over it.
  if (PopupManager::Instance().GetCurrentPopup() != this) return;
  OnPopupClose();
  NotificationWrapper::NotificationsManager::Instance().OpenNotificationSettings(std::nullopt);
}
