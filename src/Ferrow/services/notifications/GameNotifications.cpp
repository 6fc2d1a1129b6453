/*
 * Builds the game's single notification channel and hands it, with the device id, the push app id
 * and the registerer, to the notifications manager.
 */
#include "Ferrow/services/notifications/GameNotifications.h"

#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Ferrow/services/notifications/NotificationRegisterer.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Platform/core/Localization.h"
#include "Platform/storage/Settings.h"

namespace NotificationWrapper {

void SetUpGameNotifications() {
  // The registerer exists first: the set-up already hands it the first change to the foreground.
  auto registerer = std::make_unique<NotificationRegisterer>();
  // The localized texts are resolved here, so the localization has to be loaded before this runs.
  const GameNotificationChannel channel(kGameChannelId, Localization::Get("Notification_Game_Channel_Name"),
                                        Localization::Get("Notification_Game_Channel_Desc"));
  NotificationsManager::Instance().Initialize(DeviceIdHolderWrapper::DeviceId(), Settings::GetString("pushAppId"),
                                              std::move(registerer), {channel});
}

}  // namespace NotificationWrapper
