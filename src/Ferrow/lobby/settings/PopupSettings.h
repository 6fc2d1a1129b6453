#pragma once

#include <vector>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Label;
class Toggle;
}  // namespace Platform
class ButtonFacebook;
class OptionValueToggle_Notification;

/// The settings: the device's switches (music, sounds, hints, vibration, notifications), the account (the social
/// login, the platform account, the nickname, support and deleting the account) and, for a player in a guild, the
/// guild's chat switch with leaving and searching. Everything takes effect at once and stays on this device.
///
/// It has two pages, the game's switches and the account, and opens on the first.
class PopupSettings : public Popup {
public:
  /// The platform-account section's two states.
  static constexpr int kSignedOut = 0;
  static constexpr int kSignedIn = 1;

  PopupSettings();

  Kit::Widget Compose();

  void OnPopupOpen() override;

  void OnClickAccountRemove();
  void OnClickTeamLeave();
  void OnClickTeamSearch();
  void OnClickNickName();
  void OnClickAppleLogin();
  void OnClickLogOut();
  /// Signs the platform account out on this device: no server call, and the local save stays.
  void SetLogOut();
  /// Shows the platform-account section as the device's sign-in stands.
  void OnLoginUI();
  /// Shows one page and hides the others.
  void ShowPage(int index);
  void OnClickPage(int index, bool isOn);
  void OnClickNotificationInfo();

  Ref<Label> textVersion;
  /// The guild section.
  Ref<Node> pnTeam;
  /// The pages.
  std::vector<Ref<Node>> pnUI;
  /// The platform-account section, one child per state.
  std::vector<Ref<Node>> pnIOS;
  Ref<ButtonFacebook> buttonFacebook;
  Ref<OptionValueToggle_Notification> notificationToggle;
  /// The page tabs, in page order.
  std::vector<Ref<Toggle>> tabToggles;

private:
  Task<> SignInWithPlatform();
  void ShowPlatformSection(int state);

  bool isSigningIn = false;
};
