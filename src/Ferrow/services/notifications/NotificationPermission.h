#pragma once

#include "Platform/core/Describe.h"
#include "Platform/services/PushNotifications.h"

namespace NotificationWrapper {

/// Whether the player lets the game show notifications, as the settings screen and the permission popups see it.
DESCRIBED_ENUM(NotificationPermission, NotDetermined = 0, Denied = 1, Authorized = 2)

namespace AuthorizationStatusExtensions {

/// Only a plain yes counts as allowed: provisional and ephemeral grants read as refused.
constexpr NotificationPermission ToNotificationPermission(Platform::PushAuthorization status) {
  switch (status) {
    case Platform::PushAuthorization::NotDetermined: return NotificationPermission::NotDetermined;
    case Platform::PushAuthorization::Authorized: return NotificationPermission::Authorized;
    default: return NotificationPermission::Denied;
  }
}

}  // namespace AuthorizationStatusExtensions
}  // namespace NotificationWrapper
