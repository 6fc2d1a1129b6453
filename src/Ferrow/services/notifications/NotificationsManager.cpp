/*
 * Joins two sources of notifications, the push service and a local platform, behind one object.
 * Initialize wires up both, registers the channels and installs the registerer; local scheduling
 * and clearing need that platform, while permission and subscription queries without a channel go
 * straight to the push service. Focus changes then drive the rest: losing focus lets the
 * registerer schedule reminders through RegisterLocalNotification, and regaining it lets the
 * registerer report and clear them. Events from either source are stored or passed on to
 * subscribers, and OnDestroy drops the platform, after which focus changes are ignored.
 */
#include "Ferrow/services/notifications/NotificationsManager.h"

#include "Ferrow/common/utils/StringExtensions.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/device/Application.h"
#include "Platform/services/LocalNotifications.h"
#include "Platform/storage/Settings.h"

namespace NotificationWrapper {
namespace {

// Held outside the manager, so listeners can subscribe through the static accessor whether or not
// an instance exists.
ProcessState<Event<NotificationPermission>> permissionChanged;

constexpr std::string_view kNotInitialized = "Must call Initialize() first.";

PushService& Push() { return PushNotifications::Service(); }

/// An id from the moment of scheduling, for a notification that was given none.
int IdFromTime(DateTime now) {
  // The text runs down to fractions of a second, so notifications scheduled moments apart hash
  // different text. A hash of 0xFFFFFFFF, for example, comes out as 2147483647.
  const auto hash = static_cast<std::uint32_t>(StringExtensions::djb2Hash(now.ToString("yyMMddHHmmssffffff")));
  // The top bit cleared keeps it non-negative, and apart from -1, which means "none".
  return static_cast<int>(hash & 0x7fff'ffffU);
}

}  // namespace

Event<NotificationPermission>& NotificationsManager::OnNotificationPermissionChanged() { return *permissionChanged; }

void NotificationsManager::Awake() {
  MonoSingleton::Awake();
  // Focus changes can arrive before Initialize; OnApplicationFocus ignores them until the platform
  // exists.
  Application::OnFocus().Subscribe(this, &NotificationsManager::OnApplicationFocus);
}

void NotificationsManager::OnDestroy() {
  MonoSingleton::OnDestroy();
  // The platform exists only after Initialize, so a manager destroyed before that has nothing to
  // unsubscribe here.
  if (platform) platform->NotificationReceived.Unsubscribe(this, &NotificationsManager::OnPlatformDelivered);
  platform.reset();
  inForeground = false;
  PushService& push = Push();
  push.onOpened.Unsubscribe(this, &NotificationsManager::OnPushOpened);
  push.onPermissionChanged.Unsubscribe(this, &NotificationsManager::OnPushPermissionChanged);
  push.willShowInForeground = nullptr;
}

void NotificationsManager::Initialize(std::string deviceId, std::string pushAppId,
                                      std::unique_ptr<INotificationRegisterer> newRegisterer,
                                      const std::vector<GameNotificationChannel>& channels) {
  PushService& push = Push();
  push.SetLogLevel(PushLogLevel::Info, PushLogLevel::Fatal);
  push.onOpened.Subscribe(this, &NotificationsManager::OnPushOpened);
  push.onPermissionChanged.Subscribe(this, &NotificationsManager::OnPushPermissionChanged);
  // Only logs the data and hands the notification back unchanged. The handler captures nothing, so
  // it doesn't depend on this object's lifetime.
  push.willShowInForeground = [](PushNotification shown) -> std::optional<PushNotification> {
    if (shown.additionalData) Log::Debug("A push notification arrived with data {}", *shown.additionalData);
    return shown;
  };
  push.Initialize(std::move(pushAppId));
  push.SetExternalUserId(std::move(deviceId));

  if (Initialized) throw std::logic_error("NotificationsManager already initialized.");
  Initialized = true;
  platform = CreateGameNotificationsPlatform();
  LocalNotificationCentre& centre = LocalNotifications::Centre();
  for (const GameNotificationChannel& channel : channels) {
    // The first channel with a non-empty id becomes the default, and the platform and the centre
    // are both told so that they agree.
    if (platform->DefaultChannelId.empty()) {
      platform->DefaultChannelId = channel.Id;
      centre.SetDefaultChannel(channel.Id);
    }
    // A channel without a pattern passes none at all, which stays distinct from an empty pattern.
    std::optional<std::vector<std::int64_t>> pattern;
    if (channel.VibrationPattern) pattern.emplace(channel.VibrationPattern->begin(), channel.VibrationPattern->end());
    centre.RegisterChannel({
        .id = channel.Id,
        .name = channel.Name,
        .description = channel.Description,
        .importance = static_cast<int>(channel.Style),
        .canBypassDnd = channel.HighPriority,
        .canShowBadge = channel.ShowsBadge,
        .enableLights = channel.ShowLights,
        .enableVibration = channel.Vibrates,
        .lockScreenVisibility = static_cast<int>(channel.Privacy),
        .vibrationPattern = std::move(pattern),
    });
  }

  platform->NotificationReceived.Subscribe(this, &NotificationsManager::OnPlatformDelivered);
  // The registerer must be in place before OnForeground(true), or it would miss its first call.
  // NotificationRegisterer does nothing when the flag is true; its reporting and clearing wait for
  // the next gain of focus.
  registerer = std::move(newRegisterer);
  OnForeground(true);
}

NotificationPermission NotificationsManager::GetNotificationPermission() const {
  return AuthorizationStatusExtensions::ToNotificationPermission(Push().Permission());
}

// Answers from the local platform rather than the push service, so it can differ from the overload
// without a channel.
NotificationPermission NotificationsManager::GetNotificationPermission(std::optional<std::string> channelId) const {
  return platform ? platform->GetNotificationPermission(std::move(channelId)) : NotificationPermission::Denied;
}

Task<NotificationPermission> NotificationsManager::RequestNotificationPermission() const {
  // The answer goes through the same mapping as the stored permission, so a provisional grant
  // reads as Denied here too.
  co_return AuthorizationStatusExtensions::ToNotificationPermission(co_await Push().RequestPermission());
}

void NotificationsManager::OpenNotificationSettings(std::optional<std::string> channelId) const {
  if (platform) platform->OpenNotificationSettings(std::move(channelId));
}

// Guards the calls that have no sensible answer without a platform; it throws both before
// Initialize and after OnDestroy.
IGameNotificationsPlatform& NotificationsManager::RequirePlatform() const {
  if (!platform) throw std::logic_error(std::string(kNotInitialized));
  return *platform;
}

int NotificationsManager::RegisterLocalNotification(std::string body, DateTime deliveryTime,
                                                    std::optional<std::string> title, int id, std::string_view channel,
                                                    std::optional<std::string> smallIcon,
                                                    std::optional<std::string> largeIcon,
                                                    std::optional<std::string> data) {
  // Checked before the platform is needed, so a past time returns -1 even when nothing is set up.
  // A time equal to now still goes through.
  if (deliveryTime < Clock::LocalNow()) return -1;
  const std::shared_ptr<IGameNotification> notification = RequirePlatform().CreateNotification();
  // An id of -1 leaves the field empty, which makes ScheduleNotification draw one from the clock.
  if (id != -1) notification->Id = id;
  notification->Title = std::move(title);
  notification->Body = std::move(body);
  notification->DeliveryTime = deliveryTime;
  notification->ShouldAutoCancel = false;
  // A blank channel, such as the one NotificationRegisterer passes, leaves Group as the platform
  // created it.
  if (channel.find_first_not_of(" \t\r\n") != std::string_view::npos) notification->Group = channel;
  // Only a missing icon falls back to the settings; an empty string that was passed in is kept.
  notification->SmallIcon = smallIcon ? std::move(*smallIcon) : Settings::GetString("pushSmallIcon");
  notification->LargeIcon = largeIcon ? std::move(*largeIcon) : Settings::GetString("pushLargeIcon");
  // This text is what gets reported when the notification opens the game. NotificationRegisterer
  // passes its own, such as "31" for LuxuryLeague1.
  notification->Data = data ? std::move(*data) : std::to_string(id);
  return ScheduleNotification(*notification);
}

int NotificationsManager::ScheduleNotification(IGameNotification& notification) {
  if (!platform) return -1;
  // The id is fixed before the platform sees the notification, so the value returned is the one it
  // was scheduled under.
  if (!notification.Id) notification.Id = IdFromTime(Clock::LocalNow());
  platform->ScheduleNotification(notification);
  return *notification.Id;
}

void NotificationsManager::CancelAllRegisteredLocalNotifications() {
  RequirePlatform().CancelAllScheduledNotifications();
}
void NotificationsManager::RemoveAllDisplayedNotifications() { RequirePlatform().DismissAllDisplayedNotifications(); }
void NotificationsManager::CancelLocalNotification(int id) { RequirePlatform().CancelNotification(id); }
void NotificationsManager::RemoveDisplayedNotification(int id) { RequirePlatform().DismissNotification(id); }

std::shared_ptr<IGameNotification> NotificationsManager::GetLastClickedLocalNotification() {
  return RequirePlatform().GetLastNotification();
}

std::string NotificationsManager::GetPushToken() const {
  const std::optional<PushSubscription> subscription = Push().Subscription();
  return subscription ? subscription->token.value_or("") : "";
}

std::string NotificationsManager::GetPushUserId() const {
  const std::optional<PushSubscription> subscription = Push().Subscription();
  return subscription ? subscription->userId.value_or("") : "";
}

void NotificationsManager::OnApplicationFocus(bool hasFocus) {
  // Initialized stays true after OnDestroy, so the platform test is what stops late focus changes.
  if (!platform || !Initialized) return;
  inForeground = hasFocus;
  if (hasFocus) {
    OnForeground(false);
  } else {
    // The registerer goes first, so its new reminders have reached the platform before the
    // platform is told of the background.
    if (registerer) registerer->OnBackground();
    platform->OnBackground();
  }
}

void NotificationsManager::OnForeground(bool callFromInitializing) {
  if (registerer) registerer->OnForeground(callFromInitializing);
  // The registerer may have ended the manager's platform by destroying it.
  if (platform) platform->OnForeground();
}

// Keeps just the latest opened push, replacing the one before; the registerer compares its id to
// tell whether it was already seen.
void NotificationsManager::OnPushOpened(PushNotification opened) { lastOpenedPush = std::move(opened); }

void NotificationsManager::OnPushPermissionChanged(PushAuthorization status) {
  permissionChanged->Raise(AuthorizationStatusExtensions::ToNotificationPermission(status));
}

void NotificationsManager::OnPlatformDelivered(std::shared_ptr<IGameNotification> delivered) {
  LocalNotificationDelivered.Raise(std::move(delivered));
}

}  // namespace NotificationWrapper
