#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Component.h"

namespace Platform {
class LocalizedLabel;
}

/// The settings' social-login button. Signed out, a press signs in to the social account and then logs in to the game
/// server with it, so that the progress is kept with the account; signed in, it offers to sign out. Its label says
/// which of the two a press does.
class ButtonFacebook : public Component {
public:
  static constexpr std::string_view kLoginTerm = "Setting_Menu_Button_Facebook_Login";
  static constexpr std::string_view kLogoutTerm = "Setting_Menu_Button_Facebook_Logout";

  void OnClick();
  void RefreshLabel();

  Ref<LocalizedLabel> label;

protected:
  void Awake() override;
  void OnEnable() override;

private:
  /// Runs across frames on the main thread; it ends with the settings popup.
  Task<> LogIn();
  void AskLogOut();

  bool isLoggingIn = false;
};
