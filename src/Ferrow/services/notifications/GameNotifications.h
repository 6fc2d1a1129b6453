#pragma once

namespace NotificationWrapper {

/// The game's channel name.
inline constexpr const char* kGameChannelId = "game_channel_0";

/// Sets the notifications up as the game starts: one channel, the device id as the push user, and the reminder
/// schedule as the registerer.
void SetUpGameNotifications();

}  // namespace NotificationWrapper
