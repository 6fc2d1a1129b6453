#pragma once

#include "Ferrow/common/ui/OptionValueToggle.h"
#include "Ferrow/services/notifications/NotificationPermission.h"
#include "Platform/scene/Node.h"

namespace LW::UI {
class DailySpringEventSpeechBubble;
}

/// The notifications switch. It shows on only while the player wants notifications and the system allows them, so
/// switching it on may first need the system's permission: the game's own prompt asks for it when the system has never
/// been asked, and a player who once refused is sent to the system's settings, after which the switch comes on by
/// itself when the permission arrives. A permission withdrawn in the system's settings turns the stored setting off
/// when the player comes back.
class OptionValueToggle_Notification : public OptionValueToggle {
public:
  /// Opens the note about notifications above the info button.
  void OnClickInfo();

  /// Shown while the system has never been asked.
  Ref<Node> disableIcon;
  /// The info button and its note.
  Ref<Node> infoButton;
  Ref<LW::UI::DailySpringEventSpeechBubble> infoBubble;

  /// The player asked for notifications while the system refused them: a grant switches them on.
  bool isWaitingForPermission = false;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnValueChange(bool isOn) override;
  bool GetValue() override;

private:
  static NotificationWrapper::NotificationPermission Permission();
  void OnApplicationFocus(bool hasFocus);
  void OnPermissionChanged(NotificationWrapper::NotificationPermission permission);
  void Resynchronise();
  void RefreshDisableIcon();
  void ShowValue();

  NotificationWrapper::NotificationPermission permissionAtFocusLoss =
      NotificationWrapper::NotificationPermission::NotDetermined;
};
