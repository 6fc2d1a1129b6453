#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/services/notifications/GameNotificationChannel.h"
#include "Ferrow/services/notifications/IGameNotificationsPlatform.h"
#include "Ferrow/services/notifications/INotificationRegisterer.h"
#include "Ferrow/services/notifications/NotificationPermission.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Event.h"
#include "Platform/core/Task.h"

namespace NotificationWrapper {

/// The game's one front to notifications: the push service with the system's permission to notify at all, and the
/// local notifications that the game schedules for itself. It hands every change of focus to its registerer, which
/// schedules reminders when the player leaves and clears them when the player comes back.
///
/// Made in the persistent scene, so it outlives scene changes. `Initialize` runs once.
class NotificationsManager : public MonoSingleton<NotificationsManager> {
public:
  /// The permission as the push service sees it, for the settings toggle and the permission popups.
  NotificationPermission GetNotificationPermission() const;
  /// The local platform's permission for one channel; refused before `Initialize`.
  NotificationPermission GetNotificationPermission(std::optional<std::string> channelId) const;
  /// Shows the system's prompt; completes with the player's answer.
  Task<NotificationPermission> RequestNotificationPermission() const;
  /// The system's notification settings for a channel, or for the app when none is named.
  void OpenNotificationSettings(std::optional<std::string> channelId) const;

  /// Raised whenever the push service reports that the permission changed.
  static Event<NotificationPermission>& OnNotificationPermissionChanged();
  /// A local notification came due while the game was in front.
  Event<std::shared_ptr<IGameNotification>> LocalNotificationDelivered;

  /// Sets up the push service and the local platform with the game's channels, the first being the default.
  /// Throws `std::logic_error` when called a second time.
  void Initialize(std::string deviceId, std::string pushAppId, std::unique_ptr<INotificationRegisterer> registerer,
                  const std::vector<GameNotificationChannel>& channels);
  bool IsInitialized() const { return Initialized; }

  /// Schedules one local notification and returns its id, or -1 when `deliveryTime` (local) has passed. An `id` of -1
  /// lets the time of scheduling choose one; an empty icon is the push service's default one.
  int RegisterLocalNotification(std::string body, DateTime deliveryTime, std::optional<std::string> title = {},
                                int id = -1, std::string_view channel = {}, std::optional<std::string> smallIcon = {},
                                std::optional<std::string> largeIcon = {}, std::optional<std::string> data = {});
  void CancelAllRegisteredLocalNotifications();
  void RemoveAllDisplayedNotifications();
  void CancelLocalNotification(int id);
  void RemoveDisplayedNotification(int id);

  /// The local notification that last brought the game back; null when none.
  std::shared_ptr<IGameNotification> GetLastClickedLocalNotification();
  /// The push notification that the player last opened.
  const std::optional<PushNotification>& GetLastClickedRemoteNotification() const { return lastOpenedPush; }
  std::string GetPushToken() const;
  /// Empty while there is no subscription or it has no user id.
  std::string GetPushUserId() const;

  /// Whether the game is in front, as the last change of focus said.
  bool IsInForeground() const { return inForeground; }

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  IGameNotificationsPlatform& RequirePlatform() const;
  int ScheduleNotification(IGameNotification& notification);
  void OnApplicationFocus(bool hasFocus);
  void OnForeground(bool callFromInitializing);
  void OnPushOpened(PushNotification opened);
  void OnPushPermissionChanged(PushAuthorization status);
  void OnPlatformDelivered(std::shared_ptr<IGameNotification> delivered);

  std::optional<PushNotification> lastOpenedPush;
  std::unique_ptr<IGameNotificationsPlatform> platform;
  std::unique_ptr<INotificationRegisterer> registerer;
  bool Initialized = false;
  bool inForeground = true;
};

}  // namespace NotificationWrapper
