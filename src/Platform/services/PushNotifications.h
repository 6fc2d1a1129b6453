#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Describe.h"
#include "Platform/core/Event.h"
#include "Platform/core/Object.h"
#include "Platform/core/Task.h"

namespace Platform {

/// Whether the system lets the app show notifications, as the push service reports it.
DESCRIBED_ENUM(PushAuthorization, NotDetermined, Denied, Authorized, Provisional, Ephemeral)

enum class PushLogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };

/// One notification sent by the game's servers.
struct PushNotification {
  std::string notificationId;
  std::string title;
  std::string body;
  /// JSON text that the sender attached, if any.
  std::optional<std::string> additionalData;
};

/// This install's registration with the push service.
struct PushSubscription {
  std::optional<std::string> token;
  std::optional<std::string> userId;
};

/// The push service: remote notifications and the system's permission to show any notification. Its application id
/// belongs to the game's account: never log it.
class PushService : public Object {
public:
  virtual void SetLogLevel(PushLogLevel log, PushLogLevel visualAlert) = 0;
  virtual void Initialize(std::string appId) = 0;
  virtual void SetExternalUserId(std::string userId) = 0;
  virtual PushAuthorization Permission() const = 0;
  /// Shows the system's prompt and completes with the player's answer.
  virtual Task<PushAuthorization> RequestPermission() = 0;
  /// None until the service has registered this install.
  virtual std::optional<PushSubscription> Subscription() const = 0;

  /// The player opened a push notification.
  Event<PushNotification> onOpened;
  Event<PushAuthorization> onPermissionChanged;
  /// Asked before a notification shows while the app runs; what it returns is shown, none shows nothing.
  std::function<std::optional<PushNotification>(PushNotification)> willShowInForeground;
};

/// Stands in for the push service. The permission prompt is a simulated dialog whose "Succeed" allows and whose
/// "Cancel" or "Fail" denies; a test may answer in its place, and may send or open notifications.
class SimulatedPushService : public PushService {
public:
  void SetLogLevel(PushLogLevel log, PushLogLevel visualAlert) override {
    logLevel = log;
    alertLevel = visualAlert;
  }
  void Initialize(std::string id) override;
  void SetExternalUserId(std::string userId) override { externalUserId = std::move(userId); }
  PushAuthorization Permission() const override { return permission; }
  Task<PushAuthorization> RequestPermission() override;
  std::optional<PushSubscription> Subscription() const override { return subscription; }

  /// Sets the permission as the system's settings screen would, and reports a change.
  void ChangePermission(PushAuthorization to);
  /// Delivers a notification while the app runs; returns what was shown.
  std::optional<PushNotification> Receive(PushNotification notification);
  void Open(PushNotification notification) { onOpened.Raise(std::move(notification)); }

  PushLogLevel logLevel = PushLogLevel::Warn;
  PushLogLevel alertLevel = PushLogLevel::Warn;
  std::optional<std::string> appId;
  std::optional<std::string> externalUserId;
  PushAuthorization permission = PushAuthorization::NotDetermined;
  /// Given when the service is initialised, unless a test has set one.
  std::optional<PushSubscription> subscription;
  /// When set, the prompt is answered so at once, without the dialog.
  std::optional<PushAuthorization> answer;
  int promptCount = 0;
  std::vector<PushNotification> shown;
};

namespace PushNotifications {

/// The installed service, or a stand-in.
PushService& Service();
void Install(std::unique_ptr<PushService> service);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedPushService& Simulate();

}  // namespace PushNotifications
}  // namespace Platform
