#pragma once

#include <optional>
#include <string>
#include <vector>

namespace NotificationWrapper {

/// How loudly a channel's notifications arrive; the numbers are the system's importance levels.
enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
/// How much of a notification shows on a locked screen; the numbers are the system's visibility levels.
enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

/// One notification channel of the game, which the player can silence on its own in the system's settings.
struct GameNotificationChannel {
  GameNotificationChannel(std::string id, std::string name, std::string description)
      : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}

  std::string Id;
  std::string Name;
  std::string Description;
  bool ShowsBadge = true;
  bool ShowLights = false;
  bool Vibrates = true;
  bool HighPriority = false;
  NotificationStyle Style = NotificationStyle::Popup;
  PrivacyMode Privacy = PrivacyMode::Public;
  std::optional<std::vector<int>> VibrationPattern;
};

}  // namespace NotificationWrapper
