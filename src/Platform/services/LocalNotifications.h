#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/DateTime.h"
#include "Platform/core/Event.h"
#include "Platform/core/Object.h"

namespace Platform {

/// A kind of notification that the player can silence on its own in the system's settings.
struct LocalNotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;
  bool canBypassDnd = false;
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = true;
  int lockScreenVisibility = 0;
  std::optional<std::vector<std::int64_t>> vibrationPattern;
};

/// One notification that the app leaves for itself.
struct LocalNotification {
  int id = 0;
  std::optional<std::string> title;
  std::string body;
  std::optional<std::string> subtitle;
  std::string data;
  /// The channel; the default one when empty.
  std::string group;
  std::optional<int> badgeNumber;
  bool shouldAutoCancel = false;
  /// On the player's wall clock.
  DateTime deliveryTime;
  std::string smallIcon;
  std::string largeIcon;
};

enum class LocalNotificationPermission { NotDetermined, Denied, Authorized };

/// The system's local notifications: the app schedules them, the system shows them at their time, and a tap on one
/// brings the app back.
class LocalNotificationCentre : public Object {
public:
  virtual void RegisterChannel(LocalNotificationChannel channel) = 0;
  virtual void SetDefaultChannel(std::string channelId) = 0;
  /// Returns the id it is scheduled under.
  virtual int Schedule(LocalNotification notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void Dismiss(int id) = 0;
  virtual void CancelAll() = 0;
  virtual void DismissAll() = 0;
  /// The notification whose tap last brought the app back, if any.
  virtual std::optional<LocalNotification> LastOpened() const = 0;
  virtual void OpenSettings(std::optional<std::string> channelId) = 0;
  virtual LocalNotificationPermission Permission(std::optional<std::string> channelId) const = 0;

  /// A notification came due while the app was in front.
  Event<LocalNotification> onDelivered;
};

/// Stands in for the system. Nothing comes due by itself: a test delivers a notification and may tap it, which brings
/// the app back to the front through it.
class SimulatedLocalNotifications : public LocalNotificationCentre {
public:
  void RegisterChannel(LocalNotificationChannel channel) override;
  void SetDefaultChannel(std::string channelId) override { defaultChannel = std::move(channelId); }
  int Schedule(LocalNotification notification) override;
  void Cancel(int id) override;
  void Dismiss(int id) override;
  void CancelAll() override { scheduled.clear(); }
  void DismissAll() override { displayed.clear(); }
  std::optional<LocalNotification> LastOpened() const override { return lastOpened; }
  void OpenSettings(std::optional<std::string> channelId) override { openedSettings.push_back(std::move(channelId)); }
  LocalNotificationPermission Permission(std::optional<std::string> channelId) const override;

  /// Shows the scheduled notification of that id, as its time coming would. False when none is scheduled so.
  bool Deliver(int id);
  /// The player taps a shown notification, which opens the app through it. False when none is shown so.
  bool Tap(int id);
  /// The scheduled notification of that id, if any.
  const LocalNotification* FindScheduled(int id) const;

  std::vector<LocalNotificationChannel> channels;
  std::string defaultChannel;
  /// In the order they were scheduled.
  std::vector<LocalNotification> scheduled;
  std::vector<LocalNotification> displayed;
  std::optional<LocalNotification> lastOpened;
  std::vector<std::optional<std::string>> openedSettings;
  LocalNotificationPermission permission = LocalNotificationPermission::Authorized;
};

namespace LocalNotifications {

/// The installed centre, or a stand-in.
LocalNotificationCentre& Centre();
void Install(std::unique_ptr<LocalNotificationCentre> centre);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedLocalNotifications& Simulate();

}  // namespace LocalNotifications
}  // namespace Platform
