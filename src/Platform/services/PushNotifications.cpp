/*
 * Simulates push notifications in memory and holds the push service in use. RequestPermission gets
 * an answer from a preset value or a dialog and passes it to ChangePermission, which stores it and
 * tells listeners. Receive lets the game's callback filter a notification before recording it as
 * shown.
 */
#include "Platform/services/PushNotifications.h"

#include "Platform/core/ProcessState.h"
#include "Platform/services/SimulatedDialog.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<PushService>> service;
/// A permission to show notifications is about a bell.
constexpr std::string_view kPictogram = "emoji/🔔";

}  // namespace

void SimulatedPushService::Initialize(std::string id) {
  appId = std::move(id);
  // A subscription that is already set is kept, so initialising again does not overwrite it.
  if (!subscription) subscription = PushSubscription{.token = "simulated-push-token", .userId = "simulated-push-user"};
}

Task<PushAuthorization> SimulatedPushService::RequestPermission() {
  // This counts requests, including those answered below without a prompt.
  ++promptCount;
  // Like the system, it asks only once; later requests give the answer that stands.
  if (permission != PushAuthorization::NotDetermined) co_return permission;
  const Ref<SimulatedPushService> self = this;
  // Denied stands unless the dialog ends in Succeeded, so Cancelled and Failed both deny.
  PushAuthorization given = PushAuthorization::Denied;
  if (answer) {
    given = *answer;
  } else {
    const ServiceOutcome outcome = co_await SimulatedDialog::Show("Simulated_PushPermission_Title",
                                                                  "Simulated_PushPermission_Message", kPictogram);
    if (outcome == ServiceOutcome::Succeeded) given = PushAuthorization::Authorized;
  }
  // The service may have been replaced while the dialog was open.
  if (self) self->ChangePermission(given);
  co_return given;
}

void SimulatedPushService::ChangePermission(PushAuthorization to) {
  if (permission == to) return;
  // The new value is stored before the event is raised, so a listener that calls Permission() sees
  // it.
  permission = to;
  onPermissionChanged.Raise(to);
}

std::optional<PushNotification> SimulatedPushService::Receive(PushNotification notification) {
  // The callback may alter the notification or return none, in which case nothing is recorded;
  // without a callback it passes unchanged.
  std::optional<PushNotification> toShow =
      willShowInForeground ? willShowInForeground(std::move(notification)) : std::move(notification);
  if (toShow) shown.push_back(*toShow);
  return toShow;
}

PushService& PushNotifications::Service() {
  if (!*service) *service = std::make_unique<SimulatedPushService>();
  return **service;
}

void PushNotifications::Install(std::unique_ptr<PushService> installed) { *service = std::move(installed); }

SimulatedPushService& PushNotifications::Simulate() {
  Install(std::make_unique<SimulatedPushService>());
  return static_cast<SimulatedPushService&>(**service);
}

}  // namespace Platform
