/*
 * Refreshes the settings on opening and passes taps on to the lobby, the popup manager or the
 * sign-in services. Which page and which account state show is decided by switching nodes on and
 * off by index. Sign-in, sign-out and leaving the guild finish later, when this popup or the lobby
 * may be gone, so their callbacks hold a Ref and test it before use. The stored platform user id
 * is the source for the account section: OnLoginUI reads it, and signing in or out changes it
 * first and redraws afterwards.
 */
#include "Ferrow/lobby/settings/PopupSettings.h"

#include "Ferrow/common/ui/SpeechBubble.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Ferrow/data/startup/BackgroundSyncManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Ferrow/lobby/settings/ButtonFacebook.h"
#include "Ferrow/lobby/settings/OptionValueToggle_Notification.h"
#include "Ferrow/lobby/settings/PopupAccountDelete.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Log.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/services/PlatformSignIn.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Toggle.h"

namespace {

constexpr float kToastY = 120;
constexpr std::string_view kLogoutTitle = "Popup_Facebook_Logout_Title";

}  // namespace

PopupSettings::PopupSettings() {
  popupName = "PopupSettings";
  openSoundID = "popup_appear";
  closeSoundID = "popup_dismiss";
}

void PopupSettings::OnPopupOpen() {
  Popup::OnPopupOpen();
  // The user id goes in as a labelled id, so that it does not read as part of the version number.
  if (textVersion)
    textVersion->SetText(Localization::Format("Setting_Version", Platform::DeviceInfo::Current().appVersion,
                                              Localization::Format("Setting_UserId", PlayerDataManager::UserID())));
  // A guild id of 0 means no guild; OnClickTeamLeave tests the same value.
  if (pnTeam) pnTeam->SetActive(PlayerDataManager::state->guild_id != 0);
  AppEventManager::OnPopupOpenCheck();
  // The tabs select their pages; the first tab shows the first page, and showing it again covers a tab that was
  // already on.
  if (!tabToggles.empty() && tabToggles[0]) tabToggles[0]->SetIsOn(true);
  ShowPage(0);
  OnLoginUI();
  if (buttonFacebook) buttonFacebook->RefreshLabel();
}

void PopupSettings::ShowPage(int index) {
  // The note belongs to a switch of the first page.
  if (notificationToggle && notificationToggle->infoBubble) notificationToggle->infoBubble->CloseImmediately();
  // An index past the end of the list would hide every page.
  for (int i = 0; i < static_cast<int>(pnUI.size()); ++i)
    if (pnUI[i]) pnUI[i]->SetActive(i == index);
}

// Reacts only to the tab that turns on; acting on the one turning off would bring its page back.
void PopupSettings::OnClickPage(int index, bool isOn) {
  if (isOn) ShowPage(index);
}

void PopupSettings::OnClickNotificationInfo() {
  if (notificationToggle) notificationToggle->OnClickInfo();
}

void PopupSettings::OnClickTeamLeave() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (PlayerDataManager::state->guild_id == 0) {
    if (lobby) lobby->ShowSimpleAlert(Localization::Get("Message_Guild_JoinFirst"), kToastY);
    return;
  }
  if (!lobby) return;
  const Ref<UIManagerLobby> page = lobby;
  lobby->SetGuildLeaveGuild(GuildManager::Instance().myGuildinfo, [page] {
    if (page) page->LeaveSettingUI();
  });
}

void PopupSettings::OnClickTeamSearch() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->OnOpenSearchPopup();
}

void PopupSettings::OnClickNickName() {
  // Refused here before the popup opens; PopupEnterName repeats the check when the name is
  // entered.
  if (PlayerDataManager::IsGetChangeName()) {
    if (UIManagerLobby* lobby = UIManagerLobby::Find())
      lobby->ShowSimpleAlert(Localization::Get("Message_Cannot_Change_Name"), kToastY);
    return;
  }
  PopupManager::Instance().Open(E_Popup::PopupChangeName_Obsolete);
}

void PopupSettings::OnClickAppleLogin() {
  if (!isSigningIn) SignInWithPlatform();
}

Task<> PopupSettings::SignInWithPlatform() {
  const Ref<PopupSettings> self = this;
  isSigningIn = true;
  const Platform::PlatformSignInResult result = co_await Platform::PlatformSignIn::Service().SignIn();
  // Cleared before the result is looked at, so that a failed sign-in can be tried again.
  if (self) self->isSigningIn = false;
  if (result.error || result.userId.empty()) {
    Platform::Log::Info("The platform-account sign-in ended without an account: {}", result.error.value_or("no id"));
    co_return;
  }
  // The id is stored and the login repeated even when the popup has closed meanwhile; only the
  // redraw depends on it.
  PlayerDataManager::SetAppleUserId(result.userId);
  if (self) self->OnLoginUI();
  BackgroundSyncManager::Instance().ReLogin(false, true);
}

void PopupSettings::OnClickLogOut() {
  const Ref<PopupSettings> self = this;
  // The Facebook login is asked about first. A player with both logins gets one question, and
  // confirming it also goes on to SetLogOut, which clears the platform id, while this popup
  // exists.
  if (FacebookManager::IsLoggedIn()) {
    auto* ask = PopupManager::Instance().Open<PopupAsk>(E_Popup::PopupAsk);
    if (!ask) return;
    ask->SetAskSetting(std::string(kLogoutTitle), "Popup_Facebook_Logout_Desc", true, true, [self] {
      PlayerDataManager::PlayEvent(PlayerDataManager::EventType::FacebookLoginChanged);
      FacebookManager::Instance().CallFBLogout();
      if (self) {
        if (self->buttonFacebook) self->buttonFacebook->RefreshLabel();
        self->SetLogOut();
      }
    });
    return;
  }
  // With neither login there is nothing to sign out of, and the tap does nothing.
  if (!PlayerDataManager::GetAppleUserId().empty()) {
    auto* ask = PopupManager::Instance().Open<PopupAsk>(E_Popup::PopupAsk);
    if (!ask) return;
    ask->SetAskSetting(std::string(kLogoutTitle), "Popup_Apple_LogOut_Desc", true, true, [self] {
      if (!self) return;
      self->SetLogOut();
      // The settings change little to see; the player is told that the sign-out took.
      PopupManager::Instance().Open(E_Popup::PopupAppleLogout);
    });
  }
}

void PopupSettings::SetLogOut() {
  PlayerDataManager::ClearAppleUserId();
  ShowPlatformSection(kSignedOut);
}

void PopupSettings::OnLoginUI() {
  ShowPlatformSection(PlayerDataManager::GetAppleUserId().empty() ? kSignedOut : kSignedIn);
}

// State 0 shows pnIOS[0] and hides pnIOS[1]; state 1 does the reverse.
void PopupSettings::ShowPlatformSection(int state) {
  for (int i = 0; i < static_cast<int>(pnIOS.size()); ++i)
    if (pnIOS[i]) pnIOS[i]->SetActive(i == state);
}

void PopupSettings::OnClickAccountRemove() {
  auto* popup = PopupManager::Instance().Open<PopupAccountDelete>(E_Popup::PopupAccountDelete);
  // Init follows the opening because it sets the first page and empties the input; when no popup
  // comes back, there is nothing to set up.
  if (popup) popup->Init();
}
