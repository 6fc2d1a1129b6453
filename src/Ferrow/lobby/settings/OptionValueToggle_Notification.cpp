#include "Ferrow/lobby/settings/OptionValueToggle_Notification.h"

#include "Ferrow/common/ui/SpeechBubble.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Animator.h"
#include "Platform/device/Application.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/controls/Toggle.h"

REGISTER_COMPONENT(OptionValueToggle_Notification);

using NotificationWrapper::NotificationPermission;
using NotificationWrapper::NotificationsManager;

namespace {

/// The note sits this far above where the bubble would put it, clear of the button's rim.
constexpr float kInfoBubbleLift = 15;

}  // namespace

void OptionValueToggle_Notification::Awake() {
  OptionValueToggle::Awake();
  Platform::Application::OnFocus().Subscribe(this, &OptionValueToggle_Notification::OnApplicationFocus);
  NotificationsManager::OnNotificationPermissionChanged().Subscribe(
      this, &OptionValueToggle_Notification::OnPermissionChanged);
}

void OptionValueToggle_Notification::OnEnable() {
  OptionValueToggle::OnEnable();
  RefreshDisableIcon();
}

NotificationPermission OptionValueToggle_Notification::Permission() {
  return NotificationsManager::Instance().GetNotificationPermission();
}

bool OptionValueToggle_Notification::GetValue() {
  return LocalUserDataManager::IsNotificationOn() && Permission() == NotificationPermission::Authorized;
}

void OptionValueToggle_Notification::OnValueChange(bool isOn) {
  const NotificationPermission permission = Permission();
  // The switch shows off while the system has never been asked, without the player having chosen anything; storing
  // that would keep notifications off after a later grant at the title's prompt. A refused or withdrawn permission
  // does store it.
  if (!isOn && permission == NotificationPermission::NotDetermined) return;
  LocalUserDataManager::IsNotificationOn(isOn);
  if (!isOn) return;
  if (permission == NotificationPermission::Authorized) return;

  // Without the system's permission the switch cannot show on; it comes on once the permission is there.
  if (toggle) toggle->SetIsOnWithoutNotify(false);
  PopupManager& popups = PopupManager::Instance();
  if (permission == NotificationPermission::NotDetermined) {
    auto* prompt = popups.Open<PopupNotifications>(E_Popup::PopupNotifications);
    if (!prompt) return;
    const Ref<OptionValueToggle_Notification> self = this;
    prompt->Init(
        PopupNotificationsType::General,
        [self](bool isAuthorized) {
          if (!self) return;
          self->RefreshDisableIcon();
          if (isAuthorized && self->toggle) self->toggle->SetIsOn(true);
          self->ShowValue();
        },
        [] {
          // The gift for allowing notifications: the lobby grants it at once; elsewhere it waits for the lobby.
          if (UIManagerLobby* lobby = UIManagerLobby::Find())
            lobby->GetNotification();
          else
            PlayerDataManager::state->isShowNotification = true;
        });
    return;
  }
  isWaitingForPermission = true;
  popups.Open(E_Popup::PopupNotifications_ON);
}

void OptionValueToggle_Notification::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    permissionAtFocusLoss = Permission();
    return;
  }
  const NotificationPermission now = Permission();
  if (now != permissionAtFocusLoss) OnPermissionChanged(now);
}

void OptionValueToggle_Notification::OnPermissionChanged(NotificationPermission permission) {
  // A hidden settings popup catches up when it shows again.
  if (!IsActiveAndEnabled()) return;
  if (permission == NotificationPermission::Authorized && isWaitingForPermission) {
    isWaitingForPermission = false;
    LocalUserDataManager::IsNotificationOn(true);
  }
  Resynchronise();
}

void OptionValueToggle_Notification::Resynchronise() {
  RefreshDisableIcon();
  const bool value = GetValue();
  if (toggle && toggle->IsOn() != value) {
    // Through the ordinary change, so that a withdrawn permission stores the setting off.
    toggle->SetIsOn(value);
  }
  ShowValue();
}

void OptionValueToggle_Notification::RefreshDisableIcon() {
  if (disableIcon) disableIcon->SetActive(Permission() == NotificationPermission::NotDetermined);
}

void OptionValueToggle_Notification::ShowValue() {
  if (anim) anim->SetBool(kIsOnParameter, GetValue());
}

void OptionValueToggle_Notification::OnClickInfo() {
  if (!infoBubble || !infoButton) return;
  if (infoBubble->IsOpen()) {
    infoBubble->Close();
    return;
  }
  infoBubble->SetLocalize("Setting_Notification_Info");
  infoBubble->Open(*infoButton, LW::UI::SpeechBubble::Anchor::UpperCenter, true);
  Node& bubble = infoBubble->GetNode();
  Vec3 position = bubble.LocalPosition();
  position.y += kInfoBubbleLift;
  bubble.SetLocalPosition(position);
}
