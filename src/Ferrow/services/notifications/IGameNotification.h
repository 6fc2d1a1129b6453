#pragma once

#include <optional>
#include <string>

#include "Platform/core/DateTime.h"

namespace NotificationWrapper {

/// One local notification, as the game fills it in before the platform schedules it.
class IGameNotification {
public:
  virtual ~IGameNotification() = default;

  /// Whether the platform has taken it.
  virtual bool Scheduled() const = 0;

  /// None lets the platform choose one when it is scheduled.
  std::optional<int> Id;
  /// None shows the body alone.
  std::optional<std::string> Title;
  std::string Body;
  std::optional<std::string> Subtitle;
  std::string Data;
  /// The channel; the platform's default one when empty.
  std::string Group;
  std::optional<int> BadgeNumber;
  bool ShouldAutoCancel = false;
  /// On the player's wall clock.
  std::optional<Platform::DateTime> DeliveryTime;
  std::string SmallIcon;
  std::string LargeIcon;
};

}  // namespace NotificationWrapper
