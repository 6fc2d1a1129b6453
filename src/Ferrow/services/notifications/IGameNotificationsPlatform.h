#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Ferrow/services/notifications/IGameNotification.h"
#include "Ferrow/services/notifications/NotificationPermission.h"
#include "Platform/core/Event.h"

namespace NotificationWrapper {

/// The device's local notifications, as the game uses them.
class IGameNotificationsPlatform {
public:
  virtual ~IGameNotificationsPlatform() = default;

  /// A notification came due while the game was in front.
  Platform::Event<std::shared_ptr<IGameNotification>> NotificationReceived;

  virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
  /// Gives the notification an id when it has none.
  virtual void ScheduleNotification(IGameNotification& notification) = 0;
  virtual void CancelNotification(int id) = 0;
  virtual void DismissNotification(int id) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void DismissAllDisplayedNotifications() = 0;
  /// The notification that last brought the game back, if any.
  virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
  virtual void OnForeground() = 0;
  virtual void OnBackground() = 0;
  /// The app's settings when no channel is named.
  virtual void OpenNotificationSettings(std::optional<std::string> channelId) = 0;
  virtual NotificationPermission GetNotificationPermission(std::optional<std::string> channelId) = 0;

  /// The channel of a notification that names none.
  std::string DefaultChannelId;
};

/// The platform over the system's local notification centre.
std::unique_ptr<IGameNotificationsPlatform> CreateGameNotificationsPlatform();

}  // namespace NotificationWrapper
