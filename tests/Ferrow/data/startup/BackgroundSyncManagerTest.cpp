/*
 * Plays through the background login and table refresh with a simulated game and a backend run by
 * the test. A start without network leaves the device without a token, and coming back online
 * triggers the re-login, which compares the device's save with the server's. The server's save is
 * taken over when it is further on or belongs to another player, and the count of black scenes
 * shows whether the player saw that happen. The last fixture covers the table refresh that follows
 * a sign-in.
 */
#include "Ferrow/data/startup/BackgroundSyncManager.h"

#include <gmock/gmock.h>

#include <fstream>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Ferrow/data/spec/SpecDataSavePath.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/Files.h"
#include "SignInFixture.h"

namespace {

namespace fs = std::filesystem;
using testing::UnorderedElementsAre;

using BackgroundSyncManagerTest = SignInFixture;

TEST_F(BackgroundSyncManagerTest, ANewerSaveOnTheServerWinsAtReLogin) {
  Driver& game = Install();
  SignIn();
  // The upload has to finish first. A late one could otherwise overwrite the save that is posted
  // next.
  WaitUntilUploaded();
  const int uid = PlayerDataManager::UserID();

  // Played on elsewhere meanwhile: the server's copy is further on.
  Backend::GameClient elsewhere = SameDevice();
  ASSERT_EQ(elsewhere.Login().code, 200);
  // A sync version of 10,000 is far beyond what the device has reached, so the comparison can go
  // just one way. The coin amount marks this save.
  ASSERT_EQ(elsewhere.Post("user/save", {{"user_info", {{"uid", uid}, {"sync_version", 10'000}, {"coin", 4321}}}}).code,
            200);

  RestartOffline();
  // An empty token means that no login has happened yet, so the device still plays on its own
  // save.
  ASSERT_TRUE(NetworkManager::token().empty());
  EXPECT_NE(PlayerDataManager::Coin(), 4321);

  game.SetOnline(true);
  game.WaitUntil([] { return !NetworkManager::token().empty(); });
  game.Step(5);
  EXPECT_EQ(PlayerDataManager::UserID(), uid);
  EXPECT_EQ(PlayerDataManager::Coin(), 4321);
  EXPECT_EQ(blackScenes, 1);
}

TEST_F(BackgroundSyncManagerTest, WithTheDevicesOwnSaveOnTheServerAReLoginShowsNothingAndHappensOnce) {
  Driver& game = Install();
  SignIn();
  WaitUntilUploaded();
  const int coins = PlayerDataManager::Coin();
  RestartOffline();
  ASSERT_TRUE(NetworkManager::token().empty());

  game.SetOnline(true);
  game.WaitUntil([] { return !NetworkManager::token().empty(); });
  game.Step(5);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  EXPECT_EQ(blackScenes, 0);

  // The listener went with the successful re-login.
  const std::shared_ptr<UserData> answered = PlayerDataManager::state->loginServerUserData;
  ASSERT_TRUE(answered);
  game.SetOnline(false);
  game.Step(2);
  game.SetOnline(true);
  game.Step(10);
  // A new login answer would bring a new object. The same pointer after going offline and online
  // again shows that no second login was made.
  EXPECT_EQ(PlayerDataManager::state->loginServerUserData, answered);
}

TEST_F(BackgroundSyncManagerTest, ConnectingASocialAccountOfAnotherPlayerBringsItsSaveThroughTheBlackScene) {
  Backend::GameClient bobsPhone(server->Url(), "bobs-phone");
  ASSERT_EQ(bobsPhone.Login("facebook", "Bob Builder", "Bob").code, 200);
  // Gives the other player's account a save that is easy to recognise by its 777 coins.
  ASSERT_EQ(
      bobsPhone.Post("user/save", {{"user_info", {{"uid", bobsPhone.uid}, {"sync_version", 50}, {"coin", 777}}}}).code,
      200);

  Driver& game = Install();
  SignIn();
  ASSERT_NE(PlayerDataManager::UserID(), bobsPhone.uid);

  SimulatedSocialLogin& service = SocialLogin::Simulate();
  // The same account name as in the login above, so the backend leads this device to that player.
  service.accountName = "Bob Builder";
  service.answer = ServiceOutcome::Succeeded;
  FacebookManager& social = FacebookManager::Instance();
  social.CallFBInit();
  // Initialisation must be complete before the login is requested, so the test waits for the one
  // and then starts the other.
  game.WaitUntil([] { return SocialLogin::Service().IsInitialized(); });
  social.CallFBLogin();
  game.WaitUntil([] { return FacebookManager::IsLoggedIn(); });
  game.Step(5);

  // One whole connection attempt: start the re-login, wait for its popup and close it, since a
  // switch of player goes on from there. The 60 frames leave time for a black scene to appear if
  // one is coming.
  const auto connect = [&game] {
    BackgroundSyncManager::Instance().ReLogin(true, false);
    game.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupFacebookLogIn; });
    PopupManager::Instance().GetCurrentPopup()->OnPopupClose();
    game.Step(60);
  };
  connect();
  EXPECT_EQ(PlayerDataManager::UserID(), bobsPhone.uid);
  EXPECT_EQ(PlayerDataManager::Coin(), 777);
  EXPECT_EQ(blackScenes, 1);

  // Connected again to the account it now holds: the popup says so and the game stays where it is.
  connect();
  EXPECT_EQ(blackScenes, 1);
}

/// The backend serves a copy of the design tables, which the test edits.
class BackgroundTableRefresh : public SignInFixture {
protected:
  BackgroundTableRefresh() : SignInFixture(true) {}

  // Signing in starts the refresh, but it ends later, so the files and options may be checked just
  // after this wait.
  void Refresh() {
    SignIn();
    BackgroundSyncManager& sync = BackgroundSyncManager::Instance();
    driver->WaitUntil([&sync] { return sync.IsSpecRefreshDone(); });
  }

  // Lists the plain files among the downloads. A folder that was never created counts as empty,
  // and the order is whatever the file system gives, so callers compare without order.
  std::vector<std::string> Downloaded() const {
    std::vector<std::string> names;
    const fs::path folder = SpecDataSavePath::PersistentDataSavePath();
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(BackgroundTableRefresh, AnOptionChangedOnTheBackendArrivesAsADownloadOfThatTableAlone) {
  Driver& game = Install();
  Refresh();
  EXPECT_THAT(Downloaded(), testing::IsEmpty()) << "the shipped tables are the backend's";
  EXPECT_EQ(OptionDataManager::DefaultCoin(), 1000);

  const fs::path options = backendFolder / "content" / "tables" / "option.json";
  std::string text = Platform::Files::Read(options).value();
  const std::string before = R"("option_id": "DEFAULT_COIN", "option_value": "1000")";
  const size_t at = text.find(before);
  // The search needs the exact spacing of the file. Without this check a changed layout would make
  // replace throw on an invalid position.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, before.size(), R"("option_id": "DEFAULT_COIN", "option_value": "1500")");
  // The temporary stream closes at the end of the statement, so the new text is on disk before the
  // game restarts. The test edits no version number: the changed table is enough for the refresh
  // to notice.
  std::ofstream(options) << text;

  game.Restart();
  Refresh();
  EXPECT_THAT(Downloaded(), UnorderedElementsAre("option.bin", "version.bin"));
  EXPECT_EQ(OptionDataManager::DefaultCoin(), 1500);

  // The next start reads the downloaded table from the device.
  game.SetOnline(false);
  // With the network already off, the 1500 can come from the downloaded file alone, since the
  // shipped table still says 1000.
  game.Restart();
  EXPECT_EQ(OptionDataManager::DefaultCoin(), 1500);
}

}  // namespace
