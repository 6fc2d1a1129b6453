/*
 * Moves notifications through two lists: `Schedule` puts one in `scheduled`, `Deliver` moves it to
 * `displayed`, and `Tap` opens it from there. `Cancel` acts on the first list and `Dismiss` on the
 * second. The centre itself is process-wide, made on first use and replaced by `Install`.
 */
#include "Platform/services/LocalNotifications.h"

#include <algorithm>

#include "Platform/core/ProcessState.h"
#include "Platform/device/Application.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<LocalNotificationCentre>> centre;

template <class List>
auto FindId(List& list, int id) {
  return std::ranges::find(list, id, &LocalNotification::id);
}

}  // namespace

void SimulatedLocalNotifications::RegisterChannel(LocalNotificationChannel channel) {
  // A channel registered again takes its new settings, as on the system.
  const auto same = std::ranges::find(channels, channel.id, &LocalNotificationChannel::id);
  if (same != channels.end())
    *same = std::move(channel);
  else
    channels.push_back(std::move(channel));
}

int SimulatedLocalNotifications::Schedule(LocalNotification notification) {
  // One id is one notification: scheduling it again replaces the earlier one.
  Cancel(notification.id);
  // A replaced notification goes to the end, which keeps the list in order of scheduling.
  scheduled.push_back(std::move(notification));
  return scheduled.back().id;
}

void SimulatedLocalNotifications::Cancel(int id) {
  if (const auto found = FindId(scheduled, id); found != scheduled.end()) scheduled.erase(found);
}

void SimulatedLocalNotifications::Dismiss(int id) {
  if (const auto found = FindId(displayed, id); found != displayed.end()) displayed.erase(found);
}

// A channel that was not registered counts as denied; without a channel id the answer is
// `permission` itself.
LocalNotificationPermission SimulatedLocalNotifications::Permission(std::optional<std::string> channelId) const {
  if (channelId && std::ranges::find(channels, *channelId, &LocalNotificationChannel::id) == channels.end())
    return LocalNotificationPermission::Denied;
  return permission;
}

bool SimulatedLocalNotifications::Deliver(int id) {
  const auto found = FindId(scheduled, id);
  if (found == scheduled.end()) return false;
  // Moved out before the erase destroys the element. Both lists are up to date before the event,
  // so a handler can already dismiss the notification.
  LocalNotification due = std::move(*found);
  scheduled.erase(found);
  displayed.push_back(due);
  if (Application::IsFocused()) onDelivered.Raise(std::move(due));
  return true;
}

bool SimulatedLocalNotifications::Tap(int id) {
  const auto found = FindId(displayed, id);
  if (found == displayed.end()) return false;
  // Copied before the erase ends `found`, and before the app comes to the front, so whatever
  // reacts to that finds it through `LastOpened`.
  lastOpened = *found;
  if (found->shouldAutoCancel) displayed.erase(found);
  Application::SetPaused(false);
  Application::SetFocused(true);
  return true;
}

// The pointer lasts only until `scheduled` next changes.
const LocalNotification* SimulatedLocalNotifications::FindScheduled(int id) const {
  const auto found = FindId(scheduled, id);
  return found == scheduled.end() ? nullptr : &*found;
}

LocalNotificationCentre& LocalNotifications::Centre() {
  if (!*centre) *centre = std::make_unique<SimulatedLocalNotifications>();
  return **centre;
}

void LocalNotifications::Install(std::unique_ptr<LocalNotificationCentre> installed) { *centre = std::move(installed); }

SimulatedLocalNotifications& LocalNotifications::Simulate() {
  Install(std::make_unique<SimulatedLocalNotifications>());
  return static_cast<SimulatedLocalNotifications&>(**centre);
}

}  // namespace Platform
