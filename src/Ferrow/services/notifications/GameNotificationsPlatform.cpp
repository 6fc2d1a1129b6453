/*
 * Connects the game's notification interface to the system's local notification centre. Outgoing
 * notifications are converted by ToSystem before they are scheduled, and delivered or last opened
 * ones come back through FromSystem as new objects. Cancelling, dismissing, settings and
 * permissions are passed on to the centre, which holds the schedule; nothing is stored here beyond
 * the default channel and each notification's own flag.
 */
#include "Ferrow/services/notifications/IGameNotificationsPlatform.h"
#include "Platform/Prelude.h"
#include "Platform/services/LocalNotifications.h"

namespace NotificationWrapper {
namespace {

/// A notification that is, or will be, one of the system centre's.
class SystemNotification : public IGameNotification {
public:
  bool Scheduled() const override { return isScheduled; }

  bool isScheduled = false;
};

// Optional fields that the system record needs get a fallback: an empty group becomes the default
// channel, and a missing delivery time becomes a default DateTime.
LocalNotification ToSystem(const IGameNotification& from, const std::string& defaultChannel) {
  return LocalNotification{
      .id = from.Id.value_or(0),
      .title = from.Title,
      .body = from.Body,
      .subtitle = from.Subtitle,
      .data = from.Data,
      .group = from.Group.empty() ? defaultChannel : from.Group,
      .badgeNumber = from.BadgeNumber,
      .shouldAutoCancel = from.ShouldAutoCancel,
      .deliveryTime = from.DeliveryTime.value_or(DateTime()),
      .smallIcon = from.SmallIcon,
      .largeIcon = from.LargeIcon,
  };
}

std::shared_ptr<IGameNotification> FromSystem(const LocalNotification& from) {
  auto made = std::make_shared<SystemNotification>();
  made->Id = from.id;
  made->Title = from.title;
  made->Body = from.body;
  made->Subtitle = from.subtitle;
  made->Data = from.data;
  made->Group = from.group;
  made->BadgeNumber = from.badgeNumber;
  made->ShouldAutoCancel = from.shouldAutoCancel;
  made->DeliveryTime = from.deliveryTime;
  made->SmallIcon = from.smallIcon;
  made->LargeIcon = from.largeIcon;
  // Whatever comes from the centre was scheduled with it before, so the copy reports Scheduled()
  // as true from the start.
  made->isScheduled = true;
  return made;
}

class GameNotificationsPlatform : public IGameNotificationsPlatform, public Object {
public:
  GameNotificationsPlatform() {
    LocalNotifications::Centre().onDelivered.Subscribe(this, &GameNotificationsPlatform::OnDelivered);
  }

  std::shared_ptr<IGameNotification> CreateNotification() override { return std::make_shared<SystemNotification>(); }

  void ScheduleNotification(IGameNotification& notification) override {
    // The check comes before the conversion, so the 0 that ToSystem puts in for a missing id never
    // reaches the centre from here.
    if (!notification.Id) throw std::invalid_argument("A notification is scheduled without an id");
    LocalNotifications::Centre().Schedule(ToSystem(notification, DefaultChannelId));
    // Set only after Schedule has returned, so an exception leaves the flag as it was. Another
    // implementation of the interface is scheduled too, but has no flag to set here.
    if (auto* ours = dynamic_cast<SystemNotification*>(&notification)) ours->isScheduled = true;
  }
  void CancelNotification(int id) override { LocalNotifications::Centre().Cancel(id); }
  void DismissNotification(int id) override { LocalNotifications::Centre().Dismiss(id); }
  void CancelAllScheduledNotifications() override { LocalNotifications::Centre().CancelAll(); }
  void DismissAllDisplayedNotifications() override { LocalNotifications::Centre().DismissAll(); }

  std::shared_ptr<IGameNotification> GetLastNotification() override {
    const std::optional<LocalNotification> last = LocalNotifications::Centre().LastOpened();
    // Null tells the caller that no notification was opened. Otherwise each call makes a new
    // object, so compare by id and not by pointer.
    return last ? FromSystem(*last) : nullptr;
  }

  // The system shows what is due by itself, in front or not.
  void OnForeground() override {}
  void OnBackground() override {}

  void OpenNotificationSettings(std::optional<std::string> channelId) override {
    LocalNotifications::Centre().OpenSettings(std::move(channelId));
  }

  NotificationPermission GetNotificationPermission(std::optional<std::string> channelId) override {
    // The cases that return are the two named ones; Denied and any value not listed end at the
    // Denied below the switch, so an unknown answer never counts as permission.
    switch (LocalNotifications::Centre().Permission(std::move(channelId))) {
      case LocalNotificationPermission::NotDetermined: return NotificationPermission::NotDetermined;
      case LocalNotificationPermission::Authorized: return NotificationPermission::Authorized;
      case LocalNotificationPermission::Denied: break;
    }
    return NotificationPermission::Denied;
  }

private:
  // The event hands out a shared copy, so a subscriber may keep it after the call.
  void OnDelivered(LocalNotification delivered) { NotificationReceived.Raise(FromSystem(delivered)); }
};

}  // namespace

std::unique_ptr<IGameNotificationsPlatform> CreateGameNotificationsPlatform() {
  return std::make_unique<GameNotificationsPlatform>();
}

}  // namespace NotificationWrapper
