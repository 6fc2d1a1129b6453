/*
 * Runs the whole game against a backend in the same process and works the settings and their
 * popups as a player would. The fixture first brings a player past level 1 into a lobby without
 * popups, and its tests then tap through logins, the nickname, account deletion, notifications and
 * the support mail. Results are checked on several sides: what the popup shows, what the device
 * has stored and, where an account changes, what the backend's database holds. Popups, toasts and
 * player data are reached through singletons and static state, so a popup fetched before a lobby
 * rebuild has to be fetched again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Backend/Database.h"
#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/settings/ButtonCS.h"
#include "Ferrow/lobby/settings/ButtonFacebook.h"
#include "Ferrow/lobby/settings/OptionValueToggle_Notification.h"
#include "Ferrow/lobby/settings/OptionValueToggle_TeamChat.h"
#include "Ferrow/lobby/settings/PopupAccountDelete.h"
#include "Ferrow/lobby/settings/PopupEnterName.h"
#include "Ferrow/lobby/settings/PopupSettings.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/core/Localization.h"
#include "Platform/device/Application.h"
#include "Platform/device/Browser.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/scene/Node.h"
#include "Platform/services/PushNotifications.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/controls/Toggle.h"

namespace {

E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }

/// The texts of the toasts that show now.
std::vector<std::string> Toasts() {
  std::vector<std::string> texts;
  // Null references and nodes hidden by themselves or by a parent are passed over, so a toast that
  // has gone back to being inactive no longer counts as shown.
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->IsActiveInHierarchy())
      if (const UIAlert* alert = node->Get<UIAlert>()) texts.emplace_back(alert->txtDesc->Text());
  return texts;
}

// Takes the localization term, not the words, so a check does not depend on the language. The
// whole text has to match; a toast that merely contains the phrase gives false.
bool ToastShows(std::string_view term) {
  const std::string text = Localization::Get(term);
  for (const std::string& shown : Toasts())
    if (shown == text) return true;
  return false;
}

/// A player past level 1, in the lobby, against the backend in this process.
class SettingsFixture : public testing::Test {
protected:
  void SetUp() override {
    WaitForQuietScene();
    // The clear is made and uploaded on the first run, two frames pass, and only then comes the
    // restart. The lobby is thus entered by a start that already has level 1 behind it.
    PlayerDataManager::LevelClear(1);
    PlayerDataManager::UploadUserData();
    driver.Step(2);
    driver.Restart();
    EnterLobby();
  }

  // During a start the scene manager may not exist yet, so a null from Find counts as not ready.
  // The first loading scene, the black scene and a switch in progress are ruled out too; a tap
  // made in one of them would not meet the scene the test expects.
  void WaitForQuietScene() {
    driver.WaitUntil([] {
      const SceneControlManager* scenes = SceneControlManager::Find();
      return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene &&
             scenes->currentSceneType != E_SCENE::BlackScene && !scenes->IsSwitching();
    });
  }

  /// Waits for the lobby and lets its entry popups (such as the skip-level offer) come and go.
  void EnterLobby() {
    WaitForQuietScene();
    ASSERT_EQ(CurrentScene(), E_SCENE::Lobby);
    driver.Wait(3);
    // The current popup is asked for anew in each round, because closing one can bring up the
    // next. The pause lets the closing finish, and the loop ends when no popup is left.
    while (Popup* popup = PopupManager::Instance().GetCurrentPopup()) {
      popup->OnPopupClose();
      driver.Wait(0.5f);
    }
    driver.Wait(0.5f);
  }

  void OpenSettings(bool accountPage) {
    driver.Tap("BtnSetting");
    driver.Wait(0.5f);
    ASSERT_EQ(TopPopup(), E_Popup::PopupSettings_Full);
    if (accountPage) {
      driver.Tap("TabAccount");
      driver.Step(2);
    }
  }

  // Searches all open popups and not just the top one, so the settings are also found beneath a
  // question or a toast-like popup. When they are closed it throws, which fails the test with a
  // readable message. The reference is good only while that popup stays open, so tests call this
  // again after reopening.
  PopupSettings& Settings() const {
    for (const Lease<Popup>& popup : PopupManager::Instance().OpenedPopups())
      if (auto* settings = dynamic_cast<PopupSettings*>(popup.Get())) return *settings;
    throw std::runtime_error("the settings are not open");
  }

  std::string FacebookLabel() const { return Settings().buttonFacebook->label->Term(); }

  // The popup can become the current one before it has settled, hence the extra half second before
  // the caller taps its buttons.
  void WaitForTop(E_Popup type) {
    driver.WaitUntil([type] { return TopPopup() == type; }, 10);
    driver.Wait(0.5f);
  }

  // Reads the switch as the player sees it. The stored choice is a separate value in
  // LocalUserDataManager, and several tests below expect the two to differ.
  bool NotificationShowsOn() const { return Settings().notificationToggle->GetNode().Get<Toggle>()->IsOn(); }
  bool NeverAskedShows() const { return Settings().notificationToggle->disableIcon->IsActiveSelf(); }

  // The cast is unchecked, so it relies on the simulated login being the installed service while
  // these tests run.
  Platform::SimulatedSocialLogin& Social() const {
    return static_cast<Platform::SimulatedSocialLogin&>(Platform::SocialLogin::Service());
  }

  // As a member it is built before SetUp runs, so the game has already been started when SetUp
  // begins to wait for a scene.
  Driver driver{StartWithBackend};
};

TEST_F(SettingsFixture, TheGearOpensTheSettingsOnTheFirstPageWithAFreshDevicesDefaults) {
  OpenSettings(false);
  PopupSettings& settings = Settings();
  EXPECT_TRUE(settings.pnUI[0]->IsActiveSelf());
  EXPECT_FALSE(settings.pnUI[1]->IsActiveSelf());
  // A player outside a guild never sees the guild section.
  EXPECT_FALSE(settings.pnTeam->IsActiveSelf());
  EXPECT_EQ(settings.textVersion->Text(),
            fmt::format("Ver. {} · ID {}", Platform::DeviceInfo::Current().appVersion, PlayerDataManager::UserID()));
  // Haptic is the one switch of these four that starts off.
  for (const auto& [name, isOn] : {std::pair{"BGM", true}, {"SFX", true}, {"Hint", true}, {"Haptic", false}})
    EXPECT_EQ(driver.Find(name)->Get<Toggle>()->IsOn(), isOn) << name;
  EXPECT_TRUE(LocalUserDataManager::isTeamChatOn());
  // The default of 1 is passed in, so a device that has never stored the key counts as having the
  // chat on.
  EXPECT_TRUE(Platform::Preferences::GetInt("Chating", 1) != 0);

  // A switch applies and stores its setting at once.
  driver.Tap("Hint");
  EXPECT_FALSE(LocalUserDataManager::IsHintOn());
  EXPECT_NE(Platform::Preferences::GetString("LocalUserData").find("\"isHintOn\":false"), std::string::npos);
  driver.Tap("Haptic");
  EXPECT_TRUE(LocalUserDataManager::isHapticOn());

  // The account page, then a fresh opening is on the first page again.
  driver.Tap("TabAccount");
  driver.Step(2);
  EXPECT_TRUE(settings.pnUI[1]->IsActiveSelf());
  driver.PressBack();
  driver.Wait(1);
  OpenSettings(false);
  EXPECT_TRUE(Settings().pnUI[0]->IsActiveSelf());
  EXPECT_FALSE(Settings().pnUI[1]->IsActiveSelf());
}

TEST_F(SettingsFixture, AGuildMemberSeesTheGuildSectionWhoseChatSwitchIsKeptOnTheDevice) {
  // The guild id is written straight into the player's state before the settings open, with no
  // join on the backend.
  PlayerDataManager::state->guild_id = 7;
  OpenSettings(false);
  EXPECT_TRUE(Settings().pnTeam->IsActiveSelf());
  auto* chat = driver.Find("TeamChat")->Get<OptionValueToggle_TeamChat>();
  EXPECT_TRUE(driver.Find("TeamChat")->Get<Toggle>()->IsOn());
  EXPECT_EQ(chat->localize->Term(), chat->termOn);
  driver.Tap("TeamChat");
  EXPECT_FALSE(OptionValueToggle_TeamChat::IsChating());
  // Had the tap stored nothing, the default of 1 would come back here; reading 0 proves that the
  // key was written.
  EXPECT_EQ(Platform::Preferences::GetInt("Chating", 1), 0);
  EXPECT_EQ(chat->localize->Term(), chat->termOff);
}

TEST_F(SettingsFixture, ASocialLoginByTapsConnectsTheAccountAndSignsOutThroughTheQuestion) {
  OpenSettings(true);
  EXPECT_EQ(FacebookLabel(), ButtonFacebook::kLoginTerm);
  driver.Tap("ButtonFacebook");
  driver.Step(2);
  // The overlay has to be up while the login still waits for its answer, which the tap on Succeed
  // below provides.
  EXPECT_TRUE(Loading::Instance().IsLoading());
  driver.Tap("Succeed");

  // The server has no account for it yet, so the lobby is rebuilt with the new account's save once it is seen.
  WaitForTop(E_Popup::PopupFacebookLogIn);
  EXPECT_EQ(NetworkManager::auth_platform(), "facebook");
  driver.Tap("Ok");
  EnterLobby();
  EXPECT_TRUE(FacebookManager::IsLoggedIn());
  EXPECT_FALSE(Loading::Instance().IsLoading());

  // The lobby was rebuilt after the login, so the settings are opened afresh before their label is
  // read.
  OpenSettings(true);
  EXPECT_EQ(FacebookLabel(), ButtonFacebook::kLogoutTerm);
  driver.Tap("ButtonFacebook");
  WaitForTop(E_Popup::PopupAsk);
  driver.Tap("Yes");
  driver.Wait(0.5f);
  EXPECT_FALSE(FacebookManager::IsLoggedIn());
  // Signing out returns to the same settings popup, and its label has to change back in place
  // without a rebuild of the lobby.
  EXPECT_EQ(TopPopup(), E_Popup::PopupSettings_Full);
  EXPECT_EQ(FacebookLabel(), ButtonFacebook::kLoginTerm);
}

TEST_F(SettingsFixture, AFailedOrCancelledSocialLoginShowsTheFailureAndLeavesTheSettingsAsTheyWere) {
  // Kept from before the attempts, so that a login which switched accounts and then failed would
  // show up as a different id.
  const int uid = PlayerDataManager::UserID();
  // Cancelling and failing must end alike: the same failure popup, then the settings with the
  // guest account untouched.
  for (const char* answer : {"Cancel", "Fail"}) {
    OpenSettings(true);
    driver.Tap("ButtonFacebook");
    driver.Step(2);
    driver.Tap(answer);
    WaitForTop(E_Popup::PopupFacebookLogInFailed);
    driver.Wait(0.5f);
    EXPECT_FALSE(Loading::Instance().IsLoading()) << answer;
    driver.Tap("Ok");
    driver.Wait(0.5f);
    EXPECT_EQ(TopPopup(), E_Popup::PopupSettings_Full) << answer;
    EXPECT_EQ(FacebookLabel(), ButtonFacebook::kLoginTerm) << answer;
    EXPECT_FALSE(FacebookManager::IsLoggedIn()) << answer;
    EXPECT_EQ(PlayerDataManager::UserID(), uid) << answer;
    EXPECT_EQ(NetworkManager::auth_platform(), "guest") << answer;
    // Closes the settings, so the second answer starts from the lobby as the first one did.
    driver.PressBack();
    driver.Wait(1);
  }
}

TEST_F(SettingsFixture, ASocialLoginRefusedAtOnceStillTakesTheLoadingOverlayDown) {
  // With the answer set beforehand, nobody taps a reply. This covers the path where the refusal
  // arrives by itself, and the loading overlay must not outlive it.
  Social().answer = Platform::ServiceOutcome::Failed;
  OpenSettings(true);
  driver.Tap("ButtonFacebook");
  WaitForTop(E_Popup::PopupFacebookLogInFailed);
  EXPECT_FALSE(Loading::Instance().IsLoading());
  driver.Tap("Ok");
  driver.Wait(0.5f);
  EXPECT_EQ(TopPopup(), E_Popup::PopupSettings_Full);
  EXPECT_FALSE(FacebookManager::IsLoggedIn());
}

TEST_F(SettingsFixture, TheDeviceAccountSignsInAndOutWithoutTouchingTheSave) {
  OpenSettings(true);
  EXPECT_TRUE(Settings().pnIOS[PopupSettings::kSignedOut]->IsActiveSelf());
  EXPECT_FALSE(Settings().pnIOS[PopupSettings::kSignedIn]->IsActiveSelf());
  driver.Tap("PlatformSignIn");
  driver.Step(2);
  driver.Tap("Succeed");
  WaitForTop(E_Popup::PopupAppleLogIn);
  EXPECT_EQ(NetworkManager::auth_platform(), "apple");
  // Only its presence is checked, since the id itself is made up by the simulated service.
  const std::string userId = PlayerDataManager::GetAppleUserId();
  EXPECT_FALSE(userId.empty());
  driver.Tap("Ok");
  EnterLobby();

  OpenSettings(true);
  EXPECT_TRUE(Settings().pnIOS[PopupSettings::kSignedIn]->IsActiveSelf());
  // Read after the sign-in and the rebuilt lobby, because the later check concerns signing out
  // alone and compares with the account in use at this point.
  const int uid = PlayerDataManager::UserID();
  driver.Tap("LogOut");
  WaitForTop(E_Popup::PopupAsk);
  // The same question popup serves the other login's sign-out as well, so its description term is
  // what shows that the right question was asked.
  EXPECT_EQ(driver.Find("PopupAsk")->FindDescendant("Desc")->Get<LocalizedLabel>()->Term(), "Popup_Apple_LogOut_Desc");
  driver.Tap("Yes");
  WaitForTop(E_Popup::PopupAppleLogout);
  driver.Tap("OK");
  driver.Wait(0.5f);
  EXPECT_EQ(TopPopup(), E_Popup::PopupSettings_Full);
  EXPECT_TRUE(Settings().pnIOS[PopupSettings::kSignedOut]->IsActiveSelf());
  EXPECT_EQ(PlayerDataManager::GetAppleUserId(), "");
  // The key outlives the sign-out while the id reads as empty. Whether the player is signed in
  // therefore cannot be judged from the key's presence.
  EXPECT_TRUE(Platform::Preferences::HasKey("SignWithAppleUserId"));
  // Signing out makes no call: the account and its save stay on the device.
  EXPECT_EQ(PlayerDataManager::UserID(), uid);
  EXPECT_EQ(NetworkManager::auth_platform(), "apple");
}

TEST_F(SettingsFixture, TheNicknameTakesOnlyLettersChangesOnceAndThenOnlyShowsTheToast) {
  OpenSettings(true);
  driver.Tap("Nickname");
  WaitForTop(E_Popup::PopupChangeName_Obsolete);
  driver.Tap("NameInput");
  // Of these six characters the three letters are kept; the space, the digit and the accented
  // letter are dropped, which leaves Ada and brings up the error toast.
  driver.Type("Ada 7é");
  auto* input = driver.Find("NameInput")->Get<TextField>();
  EXPECT_EQ(input->Text(), "Ada");
  driver.Step();
  EXPECT_TRUE(ToastShows("Popup_Name_Error"));
  // A bad word, even inside a longer name, is refused and nothing is sent.
  input->SetText("Bigshit");
  driver.Tap("Confirm");
  driver.Step(2);
  EXPECT_TRUE(ToastShows("Popup_Name_CanNotUse"));
  EXPECT_EQ(TopPopup(), E_Popup::PopupChangeName_Obsolete);
  // Typing adds to what the field holds, so Ada followed by Lovelace gives AdaLovelace, the name
  // expected on the device and on the server.
  input->SetText("Ada");
  driver.Tap("NameInput");
  driver.Type("Lovelace");
  driver.Tap("Confirm");
  driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
  EXPECT_EQ(PlayerDataManager::state->userData->nickname, "AdaLovelace");
  EXPECT_TRUE(PlayerDataManager::IsGetChangeName());
  // Read from the backend's own database file, so the check shows that the name reached the server
  // and was not merely changed in the local state.
  const auto stored = Backend::Database(driver.Folder() / "backend.db")
                          .Run("SELECT json_extract(record, '$.nickname') FROM game_saves WHERE uid = ?",
                               {std::int64_t{PlayerDataManager::UserID()}});
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][0], "AdaLovelace");

  driver.Wait(3);
  OpenSettings(true);
  // The name has been changed once by now, so the button opens no popup: the settings stay on top
  // and only the toast appears.
  driver.Tap("Nickname");
  driver.Step(2);
  EXPECT_EQ(TopPopup(), E_Popup::PopupSettings_Full);
  EXPECT_TRUE(ToastShows("Message_Cannot_Change_Name"));
}

TEST_F(SettingsFixture, ANicknameWithoutALoginTokenLeavesNoLoadingPopupOpen) {
  // Blanks the login token but keeps the platform, so the request cannot be made as a signed-in
  // player.
  NetworkManager::SetNetworkInfo("", NetworkManager::auth_platform());
  auto* popup = PopupManager::Instance().Open<PopupEnterName>(E_Popup::PopupEnterName);
  ASSERT_NE(popup, nullptr);
  driver.Wait(0.5f);
  // Pip has only allowed letters, so the character filter is not what turns it down.
  popup->inputName->SetText("Pip");
  driver.Tap("Confirm");
  driver.Step(2);
  // A loading popup left open would be the current one here instead of the name popup.
  EXPECT_EQ(TopPopup(), E_Popup::PopupEnterName);
  EXPECT_TRUE(ToastShows("Popup_Name_CanNotUse"));
  // A blank name is refused before anything is sent.
  popup->inputName->SetText("");
  driver.Tap("Confirm");
  EXPECT_EQ(TopPopup(), E_Popup::PopupEnterName);
}

TEST_F(SettingsFixture, DeletingTheAccountTakesTheExactWordThenDeletesEverythingAndQuits) {
  OpenSettings(true);
  driver.Tap("DeleteAccount");
  WaitForTop(E_Popup::PopupAccountDelete);
  driver.Tap("Step1");
  driver.Tap("ConfirmInput");
  // The word in lower case must not pass: the popup stays on step 1 and shows a toast. The same
  // word in capitals moves it to step 2.
  driver.Type("delete");
  driver.Tap("Step2");
  auto& popup = dynamic_cast<PopupAccountDelete&>(*PopupManager::Instance().GetCurrentPopup());
  EXPECT_EQ(popup.step, 1);
  EXPECT_FALSE(popup.isDeleteReady);
  EXPECT_TRUE(ToastShows("Pop_AccountDeletion_Confirm_Toast"));

  // The rejected word is still in the field and typing would add to it, so the field is emptied
  // before the second try.
  popup.inputMesh->SetText("");
  driver.Tap("ConfirmInput");
  driver.Type("DELETE");
  driver.Tap("Step2");
  EXPECT_TRUE(popup.isDeleteReady);
  EXPECT_EQ(popup.step, 2);
  // Taken before the last step, since the deletion clears the player's data and the database is
  // searched for this id afterwards.
  const int uid = PlayerDataManager::UserID();
  // A level report still waiting to go out belongs to the account being deleted.
  PacketContainer::AddUnSendedPacket("game/gameEnd", R"({"gid":7})", true, false);
  // Saved as well as queued, so the deletion has to clear both the list in memory and the file on
  // the device.
  PacketContainer::SaveUnSendedPacket();
  driver.Tap("Step3");
  driver.WaitUntil([] { return Platform::Application::IsQuitting(); }, 10);
  EXPECT_TRUE(PlayerDataManager::state->isAccounrDelete);
  EXPECT_TRUE(PacketContainer::data().arr.empty());
  // The queue file is expected to remain, only without the report. A missing file would fail the
  // assertion before its contents are searched.
  const std::optional<std::string> queueFile = Platform::Files::Read(PacketContainer::FilePath());
  ASSERT_TRUE(queueFile);
  EXPECT_EQ(queueFile->find("gameEnd"), std::string::npos);
  EXPECT_FALSE(Platform::Preferences::HasKey("UserData"));
  EXPECT_FALSE(Platform::Preferences::HasKey("LocalUserData"));
  const auto users = Backend::Database(driver.Folder() / "backend.db")
                         .Run("SELECT uid FROM game_accounts WHERE uid = ?", {std::int64_t{uid}});
  EXPECT_TRUE(users.empty());
}

TEST_F(SettingsFixture, WithoutALoginTokenTheLastDeletionStepStaysAndNothingIsDeleted) {
  auto* popup = PopupManager::Instance().Open<PopupAccountDelete>(E_Popup::PopupAccountDelete);
  ASSERT_NE(popup, nullptr);
  // This test calls the popup's handlers directly, in the order in which the taps would reach
  // them. Init comes first, and the confirm word is taken from the popup itself so the step passes
  // in any language.
  popup->Init();
  popup->OnClickStep1();
  popup->CheckConfirm(std::string(PopupAccountDelete::ConfirmWord()));
  popup->OnClickStep2();
  ASSERT_EQ(popup->step, 2);
  const int uid = PlayerDataManager::UserID();
  // The token is removed only once step 2 is reached, so the final step is the first to run
  // without it.
  NetworkManager::SetNetworkInfo("", NetworkManager::auth_platform());
  popup->OnClickStep3();
  // Most checks below are about things that must not happen, so a deletion wrongly under way is
  // given a second to show itself.
  driver.Wait(1);
  EXPECT_FALSE(Platform::Application::IsQuitting());
  EXPECT_EQ(TopPopup(), E_Popup::PopupAccountDelete);
  EXPECT_EQ(popup->step, 2);
  EXPECT_FALSE(PlayerDataManager::state->isAccounrDelete);
  EXPECT_TRUE(Platform::Preferences::HasKey("UserData"));
  const auto users = Backend::Database(driver.Folder() / "backend.db")
                         .Run("SELECT uid FROM game_accounts WHERE uid = ?", {std::int64_t{uid}});
  EXPECT_EQ(users.size(), 1u);
}

TEST_F(SettingsFixture, OnAKoreanSystemOnlyTheKoreanWordConfirms) {
  // Set before the popup opens and is initialised, so the popup meets the Korean system from the
  // start.
  Platform::DeviceInfo::Current().language = "ko";
  auto* popup = PopupManager::Instance().Open<PopupAccountDelete>(E_Popup::PopupAccountDelete);
  popup->Init();
  // The match is exact: the English word fails here, the Korean one passes, and the Korean one
  // with a trailing space fails again. The button's state has to follow in each round, also back
  // from ready to not ready.
  for (const auto& [typed, ready] : {std::pair{"DELETE", false}, {"삭제", true}, {"삭제 ", false}}) {
    popup->CheckConfirm(typed);
    EXPECT_EQ(popup->isDeleteReady, ready) << typed;
    EXPECT_EQ(popup->sprBtn[1]->IsActiveSelf(), ready) << typed;
  }
}

TEST_F(SettingsFixture, ADeniedPermissionTurnsTheStoredNotificationSettingOffOnReturn) {
  auto& push = static_cast<Platform::SimulatedPushService&>(Platform::PushNotifications::Service());
  push.permission = Platform::PushAuthorization::Authorized;
  OpenSettings(false);
  EXPECT_TRUE(NotificationShowsOn());
  EXPECT_FALSE(NeverAskedShows());

  // The permission changes while the game is out of focus, as when a player visits the system's
  // settings. Coming back is what must make the game read it again and correct both the stored
  // flag and the switch.
  Platform::Application::SetFocused(false);
  driver.Step();
  push.permission = Platform::PushAuthorization::Denied;
  Platform::Application::SetFocused(true);
  driver.Step(2);
  EXPECT_FALSE(LocalUserDataManager::IsNotificationOn());
  EXPECT_FALSE(NotificationShowsOn());

  // Asking again sends the player to the system's settings; the permission arriving switches it on.
  driver.Tap("Notification");
  WaitForTop(E_Popup::PopupNotifications_ON);
  driver.Tap("Settings");
  driver.Step();
  // No focus change is made by the test here, so the stored flag and the switch have to follow the
  // permission's change itself.
  push.ChangePermission(Platform::PushAuthorization::Authorized);
  driver.Step(2);
  EXPECT_TRUE(LocalUserDataManager::IsNotificationOn());
  EXPECT_TRUE(NotificationShowsOn());
}

// Allowing switches the setting on, and the lobby gives its gift for it at once: the popups close and the gift's list
// shows.
TEST_F(SettingsFixture, ANeverAskedPermissionIsAskedByTheGamesPromptSwitchesOnWhenAllowedAndPaysTheGift) {
  auto& push = static_cast<Platform::SimulatedPushService&>(Platform::PushNotifications::Service());
  // The first value is the permission as it stands, the second the reply the simulated system
  // gives when it is asked.
  push.permission = Platform::PushAuthorization::NotDetermined;
  push.answer = Platform::PushAuthorization::Authorized;
  // The test only asks for more than before, so the size of the gift can change without touching
  // it.
  const std::int64_t unlimitedBefore = PlayerDataManager::GetItemCount(ItemType::LifeUnlimitedSec);
  OpenSettings(false);
  EXPECT_TRUE(NeverAskedShows());
  driver.Tap("Notification");
  WaitForTop(E_Popup::PopupNotifications);
  // Opening the game's prompt must not switch anything on yet; that waits for the player to agree.
  EXPECT_FALSE(NotificationShowsOn());
  driver.Tap("Agree");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupItemReward; }, 10);
  EXPECT_EQ(PopupManager::Instance().OpenedPopups().size(), 1u) << "the settings closed for the gift";
  EXPECT_TRUE(LocalUserDataManager::IsNotificationOn());
  EXPECT_GT(PlayerDataManager::GetItemCount(ItemType::LifeUnlimitedSec), unlimitedBefore);
  EXPECT_FALSE(PlayerDataManager::state->isShowNotification);
}

TEST_F(SettingsFixture, OpeningTheSettingsKeepsTheNotificationChoiceUnlessThePermissionWasRefused) {
  auto& push = static_cast<Platform::SimulatedPushService&>(Platform::PushNotifications::Service());
  // Never asked, the switch shows off without the player having chosen it; refused, off is what the system says.
  for (const auto& [permission, keptOn] :
       {std::pair{Platform::PushAuthorization::NotDetermined, true}, {Platform::PushAuthorization::Denied, false}}) {
    // Set to on in each round, because the refused case leaves it off and every case has to start
    // from a wanted setting.
    LocalUserDataManager::IsNotificationOn(true);
    push.permission = permission;
    OpenSettings(false);
    // The switch shows off in both cases. What differs is the stored choice: never asked keeps it
    // on, refused turns it off.
    EXPECT_FALSE(NotificationShowsOn()) << EnumName(permission);
    EXPECT_EQ(LocalUserDataManager::IsNotificationOn(), keptOn) << EnumName(permission);
    driver.PressBack();
    driver.Wait(1);
  }

  // A grant at a later prompt outside the settings then finds notifications wanted.
  LocalUserDataManager::IsNotificationOn(true);
  push.permission = Platform::PushAuthorization::NotDetermined;
  OpenSettings(false);
  driver.PressBack();
  driver.Wait(1);
  push.ChangePermission(Platform::PushAuthorization::Authorized);
  driver.Step(2);
  EXPECT_TRUE(LocalUserDataManager::IsNotificationOn());
  OpenSettings(false);
  EXPECT_TRUE(NotificationShowsOn());
}

TEST_F(SettingsFixture, TheSupportButtonOpensAMailWithTheDeviceFactsEscaped) {
  std::vector<std::string> opened;
  // Stands in for the system's browser and records the address. Returning true reports it as
  // opened.
  Platform::Browser::SetStandIn([&opened](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  OpenSettings(true);
  driver.Tap("ButtonCS");
  ASSERT_EQ(opened.size(), 1u);
  const std::string& url = opened[0];
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(url.rfind("mailto:support@ferrow.example?subject=", 0), 0u) << url;
  EXPECT_NE(url.find("subject=" + ButtonCS::EscapeUrl(Localization::Get("CS_Title"))), std::string::npos);
  EXPECT_NE(url.find("User%20ID%20%3A%20" + std::to_string(PlayerDataManager::UserID())), std::string::npos) << url;
  // Spaces have to be written as %20. Neither a raw space nor the plus sign of form encoding may
  // appear, since a mail program can show a plus literally.
  EXPECT_EQ(url.find(' '), std::string::npos);
  EXPECT_EQ(url.find('+'), std::string::npos);
  // Four escaped line feeds in a row, which leave blank lines in the mail's body.
  EXPECT_NE(url.find("%0A%0A%0A%0A"), std::string::npos);
}

// The allowed cases include both ends of each letter range. The refused ones include letters of
// other alphabets and accented ones, so a general test for letters would not do. A failure prints
// the character's code as a number.
TEST(PopupEnterName, OnlyTheLettersAToZCanBeTyped) {
  for (const char32_t c : {U'A', U'Z', U'a', U'z', U'm'}) EXPECT_TRUE(PopupEnterName::IsAllowedCharacter(c));
  for (const char32_t c : {U'0', U'9', U' ', U'é', U'Ä', U'_', U'-', U'가', U'\n'})
    EXPECT_FALSE(PopupEnterName::IsAllowedCharacter(c)) << static_cast<int>(c);
}

}  // namespace
