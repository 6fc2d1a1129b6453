#include <gtest/gtest.h>

#include "Backend/Database.h"
#include "Backend/InProcess.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/Log.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/device/Application.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/net/Reachability.h"
#include "Platform/services/PushNotifications.h"
#include "Platform/services/SocialLogin.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "support/board/RandomPlayer.h"
#include "support/platform/Driver.h"

namespace {

void StartWithBackend() {
  // The player has seen the story\'s opening, so the first lobby is quiet; a test of the opening starts without it.
  Preferences::SetInt("InitDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

E_SCENE CurrentScene() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes ? scenes->currentSceneType : E_SCENE::Null;
}

/// Steps until the start-up has left the title for a scene that is fully shown.
void WaitForSceneAfterTitle(Driver& driver) {
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  });
}

TEST(StartUp, AFreshInstallShowsTheTitleLogsInAsAGuestAndEntersLevelOne) {
  Driver driver(StartWithBackend);
  EXPECT_EQ(CurrentScene(), E_SCENE::FirstLoadScene);
  EXPECT_NE(driver.Find("GameName"), nullptr);
  EXPECT_NE(driver.Find("Progress"), nullptr);

  driver.WaitUntil([] { return CurrentScene() != E_SCENE::FirstLoadScene; });
  // The title holds for its own time even though the local backend answers at once.
  EXPECT_GE(Time::Now(), 2.0);
  WaitForSceneAfterTitle(driver);

  EXPECT_EQ(CurrentScene(), E_SCENE::Game);
  EXPECT_NE(Pebblegrid::InGameManager::Find(), nullptr);
  const auto& player = *PlayerDataManager::state;
  EXPECT_TRUE(player.isLoginSuccess);
  EXPECT_EQ(NetworkManager::auth_platform(), "guest");
  EXPECT_FALSE(NetworkManager::token().empty());
  EXPECT_GT(PlayerDataManager::UserID(), 0);
  EXPECT_LT(PlayerDataManager::UserID(), 10'000'000);
  EXPECT_EQ(player.userData->coin, 1000);
  EXPECT_EQ(player.userData->life, 5);
  EXPECT_EQ(PlayerDataManager::Level(), 1);

  // The server holds the save as the login uploaded it; the level's start has changed it on the device only, until
  // the next save moment.
  Backend::Database backend(driver.Folder() / "backend.db");
  const auto saves = backend.Run("SELECT sync_version, json_extract(record, '$.coin') FROM game_saves WHERE uid = ?",
                                 {std::int64_t{PlayerDataManager::UserID()}});
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_LT(std::stoi(saves[0][0]), PlayerDataManager::SyncVersion());
  EXPECT_EQ(saves[0][1], "1000");
}

TEST(StartUp, ALaterStartEntersTheLobbyWithTheSameAccount) {
  Driver driver(StartWithBackend);
  WaitForSceneAfterTitle(driver);
  const int uid = PlayerDataManager::UserID();
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::UploadUserData();
  driver.Step(2);

  driver.Restart();
  WaitForSceneAfterTitle(driver);
  EXPECT_EQ(CurrentScene(), E_SCENE::Lobby);
  EXPECT_EQ(PlayerDataManager::UserID(), uid);
  EXPECT_EQ(PlayerDataManager::Level(), 2);
  EXPECT_NE(driver.Find("Coins"), nullptr);

  // The back key in the Lobby asks before it leaves; staying keeps the game running.
  driver.PressBack();
  ASSERT_NE(driver.Find("Yes"), nullptr);
  driver.Tap("Yes");
  driver.Wait(1);
  EXPECT_FALSE(Application::IsQuitting());
  driver.PressBack();
  driver.Tap("No");
  EXPECT_TRUE(Application::IsQuitting());
}

TEST(StartUp, AReturningUndecidedPlayerIsAskedForNotificationsAtTheTitleAndAYesIsPaidInTheLobby) {
  Driver driver(StartWithBackend);
  driver.answers.clear();
  WaitForSceneAfterTitle(driver);
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::UploadUserData();
  driver.Step(2);

  driver.Restart();
  driver.WaitUntil([&driver] { return driver.Find("PopupNotifications") != nullptr; });
  // Nothing after the prompt starts until it is answered.
  driver.Wait(5);
  EXPECT_EQ(CurrentScene(), E_SCENE::FirstLoadScene);
  EXPECT_FALSE(PlayerDataManager::state->isLoginSuccess);

  auto& push = static_cast<Platform::SimulatedPushService&>(Platform::PushNotifications::Service());
  push.answer = Platform::PushAuthorization::Authorized;
  driver.Tap("Row/Agree");
  WaitForSceneAfterTitle(driver);
  EXPECT_EQ(CurrentScene(), E_SCENE::Lobby);
  EXPECT_EQ(push.promptCount, 1);
  // The lobby's entry chain pays the yes: half an hour of unlimited lives.
  driver.WaitUntil([] { return PlayerDataManager::RemainUnlimitedLifeSecond() > 0; });
  EXPECT_FALSE(PlayerDataManager::state->isShowNotification);

  // Asked once: the next launch in the same week goes straight on.
  driver.Restart();
  WaitForSceneAfterTitle(driver);
  EXPECT_EQ(CurrentScene(), E_SCENE::Lobby);
}

TEST(StartUp, AForcedUpdateHoldsTheGameOnTheTitle) {
  Driver driver([] {
    // The backend asks every build below its lowest playable version to update.
    Platform::DeviceInfo::Current().appVersion = "0.0.1";
    StartWithBackend();
  });
  driver.WaitUntil([&driver] { return driver.Find("Yes") != nullptr; });
  driver.Wait(5);
  EXPECT_EQ(CurrentScene(), E_SCENE::FirstLoadScene);
  EXPECT_FALSE(PlayerDataManager::state->isLoginSuccess);

  // It must be answered: neither the back key nor a tap beside it dismisses it.
  driver.PressBack();
  driver.TapAt({4, 4});
  driver.Wait(1);
  EXPECT_NE(driver.Find("Yes"), nullptr);

  // Neither answer closes the question: yes opens the store page, no leaves the game.
  driver.Tap("Yes");
  driver.Wait(1);
  EXPECT_NE(driver.Find("Yes"), nullptr);
  EXPECT_EQ(CurrentScene(), E_SCENE::FirstLoadScene);
  driver.Tap("No");
  EXPECT_TRUE(Application::IsQuitting());
}

TEST(StartUp, AStartWithASocialAccountSignedInLogsInWithItAndNeverLogsItsToken) {
  std::vector<std::string> lines;
  const Platform::Log::Listener heard(
      [&lines](Platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  Driver driver(StartWithBackend);
  WaitForSceneAfterTitle(driver);
  auto& social = static_cast<Platform::SimulatedSocialLogin&>(Platform::SocialLogin::Service());
  social.answer = Platform::ServiceOutcome::Succeeded;
  const Task<Platform::SocialLoginResult> signIn = social.LogIn({"user_friends"});
  driver.WaitUntil([&signIn] { return signIn.IsDone(); });

  driver.Restart();
  WaitForSceneAfterTitle(driver);
  EXPECT_EQ(NetworkManager::auth_platform(), "facebook");
  EXPECT_TRUE(PlayerDataManager::state->isLoginSuccess);
  EXPECT_FALSE(NetworkManager::token().empty());

  const std::string token = FacebookManager::CurrentAccessToken().value_or("");
  ASSERT_FALSE(token.empty());
  for (const std::string& line : lines) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST(StartUp, ASocialLoginThatNeverGetsReadyEndsInAGuestLogin) {
  Driver driver([] {
    static_cast<Platform::SimulatedSocialLogin&>(Platform::SocialLogin::Service()).initializeFrames = 1'000'000;
    StartWithBackend();
  });
  driver.Wait(4);
  EXPECT_EQ(CurrentScene(), E_SCENE::FirstLoadScene);
  WaitForSceneAfterTitle(driver);
  EXPECT_GE(Time::Now(), 5.0);
  EXPECT_EQ(CurrentScene(), E_SCENE::Game);
  EXPECT_EQ(NetworkManager::auth_platform(), "guest");
  EXPECT_FALSE(NetworkManager::token().empty());
}

TEST(StartUp, WithoutANetworkTheGameStartsOfflineAndLogsInWhenTheNetworkReturns) {
  Driver driver([] {
    Platform::Reachability::Set(false);
    StartWithBackend();
  });
  WaitForSceneAfterTitle(driver);
  EXPECT_EQ(CurrentScene(), E_SCENE::Game);
  EXPECT_TRUE(PlayerDataManager::state->isLoginSuccess);
  EXPECT_TRUE(NetworkManager::token().empty());

  driver.SetOnline(true);
  driver.WaitUntil([] { return !NetworkManager::token().empty(); });
  EXPECT_GT(PlayerDataManager::UserID(), 0);
  // The server's account is not the device's nameless one, so the game rebuilds itself through the black scene.
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby; });
}

TEST(StartUp, WithNoBackendTheGameStartsOfflineAndPlays) {
  Driver driver([] {
    // Nothing listens on the discard port of the loopback address.
    Platform::Settings::Override("serverUrl", "http://127.0.0.1:9/");
    GameStart::Begin();
  });
  WaitForSceneAfterTitle(driver);
  EXPECT_EQ(CurrentScene(), E_SCENE::Game);
  EXPECT_TRUE(PlayerDataManager::state->isLoginSuccess);
  EXPECT_TRUE(NetworkManager::token().empty());
  EXPECT_EQ(PlayerDataManager::state->userData->coin, 1000);

  const Pebblegrid::InGameManager& game = *Pebblegrid::InGameManager::Find();
  const int budget = game.move.Count();
  Pebblegrid::RandomPlayer player(1);
  for (int turn = 0; turn < 100 && game.move.Count() == budget; ++turn) {
    player.Play();
    driver.Wait(1);
  }
  EXPECT_LT(game.move.Count(), budget);

  // What it plays offline stays on the device: the next start, still without a backend, goes on from there.
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::UploadUserData();
  driver.Restart();
  WaitForSceneAfterTitle(driver);
  EXPECT_EQ(CurrentScene(), E_SCENE::Lobby);
  EXPECT_EQ(PlayerDataManager::Level(), 2);
  EXPECT_TRUE(NetworkManager::token().empty());
}

}  // namespace
