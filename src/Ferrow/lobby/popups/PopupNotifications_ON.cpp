#include "Ferrow/lobby/popups/PopupNotifications_ON.h"

#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"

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
  OnPopupClose();
  NotificationWrapper::NotificationsManager::Instance().OpenNotificationSettings(std::nullopt);
}
