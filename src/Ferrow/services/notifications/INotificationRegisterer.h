#pragma once

namespace NotificationWrapper {

/// Decides what the game leaves behind when it goes to the background, and clears it when the game comes back.
class INotificationRegisterer {
public:
  virtual ~INotificationRegisterer() = default;
  /// `callFromInitializing` is true for the first call, made while the notifications are set up.
  virtual void OnForeground(bool callFromInitializing) = 0;
  virtual void OnBackground() = 0;
};

}  // namespace NotificationWrapper
