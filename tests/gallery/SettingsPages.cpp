/*
 * Takes pictures of the settings, the account deletion steps and the nickname change over an open
 * lobby. A page first calls ShowLobby, which prepares the saved data before the scene opens, then
 * opens popups through PopupManager, calls their click handlers directly and steps time before a
 * shot. The guild, the sign-in and the push permission are shared static state, so they are set by
 * hand ahead of the popup or the refresh that is to show them.
 */
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/settings/ButtonFacebook.h"
#include "Ferrow/lobby/settings/OptionValueToggle_Notification.h"
#include "Ferrow/lobby/settings/PopupAccountDelete.h"
#include "Ferrow/lobby/settings/PopupEnterName.h"
#include "Ferrow/lobby/settings/PopupSettings.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Scenes.h"
#include "Platform/services/PushNotifications.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/controls/Toggle.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

/// A player past level 1 in the lobby, with nothing flying: the opening story and the first build's lesson are behind
/// them.
void ShowLobby() {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  PlayerDataManager::LevelClear(1);
  // These flags are written before the scene opens, because a lobby already running would have had
  // its chance to start the dialogs.
  for (const char* seen : {"InitDialog", "InitTutorial", "InitOskel", "InitTutorialOskel"})
    Platform::Preferences::SetInt(seen, 1);
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(2);
}

// The cast to a reference throws std::bad_cast if the catalogue builds another class for this
// kind, so a mismatch stops the page at once.
PopupSettings& OpenSettings() {
  auto& settings = dynamic_cast<PopupSettings&>(*PopupManager::Instance().Open(E_Popup::PopupSettings_Full));
  StepSeconds(0.5f);
  return settings;
}

// A reference from OpenSettings must not be used after this call; the Settings page asks for a new
// one instead.
void Close() {
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(0.5f);
}

}  // namespace

// The settings as a new player opens them from the gear, their account page, and the states they can be in.
GALLERY_PAGE(Settings) {
  ShowLobby();
  gallery.Shoot("settings_lobby_gear");

  PushNotifications::Simulate().permission = PushAuthorization::NotDetermined;
  PopupSettings& settings = OpenSettings();
  gallery.Shoot("settings_game");
  settings.OnClickNotificationInfo();
  StepSeconds(0.5f);
  gallery.Shoot("settings_notification_info");
  settings.tabToggles[1]->SetIsOn(true);
  StepFrames(2);
  gallery.Shoot("settings_account");
  Close();

  // A guild member sees the guild section; a signed-in player sees how to sign out.
  PlayerDataManager::state->guild_id = 7;
  PushNotifications::Simulate().permission = PushAuthorization::Authorized;
  PopupSettings& member = OpenSettings();
  gallery.Shoot("settings_game_guild");
  // The popup is already open when the user id changes, so OnLoginUI is called by hand and the
  // Facebook button gets its logout term directly. No sign-in runs here.
  PlayerDataManager::SetAppleUserId("0012345");
  member.OnLoginUI();
  member.buttonFacebook->label->SetTerm(std::string(ButtonFacebook::kLogoutTerm));
  member.tabToggles[1]->SetIsOn(true);
  StepFrames(2);
  gallery.Shoot("settings_account_signed_in");
  member.OnClickLogOut();
  StepSeconds(0.5f);
  gallery.Shoot("settings_sign_out_question");
  Close();
  PopupManager::Instance().Open(E_Popup::PopupAppleLogout);
  StepSeconds(0.5f);
  gallery.Shoot("settings_signed_out");
  Close();
  // The state is static and outlives this page, so the guild id goes back to 0.
  PlayerDataManager::state->guild_id = 0;
}

GALLERY_PAGE(SettingsAccountDeletion) {
  ShowLobby();
  auto& popup = dynamic_cast<PopupAccountDelete&>(*PopupManager::Instance().Open(E_Popup::PopupAccountDelete));
  popup.Init();
  StepSeconds(0.5f);
  gallery.Shoot("account_delete_warning");
  popup.OnClickStep1();
  // CheckConfirm takes the word as an argument, so both calls must carry the same text for the
  // field and the check to agree.
  popup.inputMesh->SetText("delete");
  popup.CheckConfirm("delete");
  StepSeconds(0.3f);
  gallery.Shoot("account_delete_wrong_word");
  StepSeconds(3);
  popup.inputMesh->SetText("DELETE");
  popup.CheckConfirm("DELETE");
  StepFrames(2);
  gallery.Shoot("account_delete_ready");
  popup.OnClickStep2();
  StepFrames(2);
  gallery.Shoot("account_delete_last_step");
}

GALLERY_PAGE(SettingsNickname) {
  ShowLobby();
  auto& change = dynamic_cast<PopupEnterName&>(*PopupManager::Instance().Open(E_Popup::PopupChangeName_Obsolete));
  StepSeconds(0.5f);
  gallery.Shoot("nickname_empty");
  change.inputName->SetText("AdaLovelace");
  // The typed name does not cause this alert. It is raised directly on the lobby, so the name is
  // there for the picture.
  UIManagerLobby::Find()->ShowSimpleAlert(Localization::Get("Popup_Name_Error"), -120);
  StepSeconds(0.3f);
  gallery.Shoot("nickname_refused_character");
  // The loading popup opens on top of the name popup, which stays; the Close after the shot
  // removes both.
  PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  StepSeconds(0.5f);
  gallery.Shoot("nickname_sending");
  Close();
  UIManagerLobby::Find()->ShowSimpleAlert(Localization::Get("Message_Cannot_Change_Name"), 120);
  StepSeconds(0.3f);
  gallery.Shoot("nickname_change_used");
}
