#pragma once

#include <optional>
#include <string>

#include "Ferrow/services/notifications/INotificationRegisterer.h"
#include "Ferrow/services/notifications/NotificationId.h"
#include "Platform/Prelude.h"
#include "Platform/core/DateTime.h"

namespace NotificationWrapper {

/// What the game leaves behind when the player leaves it: reminders at noon and six in the evening over the coming
/// week, and the season pass's reminders before its month ends. When the player comes back, it reports the reminder
/// that brought them, once, and clears every reminder it left.
class NotificationRegisterer : public INotificationRegisterer {
public:
  /// Reads the id counter that the last scheduling run saved.
  NotificationRegisterer();

  void OnForeground(bool callFromInitializing) override;
  /// Schedules a fresh set of reminders and saves the id counter.
  void OnBackground() override;

  /// Reports the local notification that opened the game, unless it was reported already, then cancels every
  /// scheduled notification and removes every shown one. Returns the type reported, if one was.
  static std::optional<std::string> SendAppEventLaunchWithOpenPush();

  /// The id for the next notification.
  int GetNotificationId();
  void SaveNotificationId() const;

private:
  void Register(DateTime deliveryTime, std::optional<std::string> title, std::string body, std::string data);
  /// When the lives will have refilled to the cap.
  void RegisterLivesFull(DateTime now);
  void RegisterRegularReminders(DateTime now);
  void RegisterSeasonPass(DateTime now);

  int idInc = 0;
};

}  // namespace NotificationWrapper
