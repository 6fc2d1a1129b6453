/*
 * Checks what the game does when the server can be reached but refuses the login: play goes on
 * offline, later events try again, and a failed social sign-in is reported to the player. A stub
 * server records each request, and the number of calls to user/login is what the tests wait for
 * and compare. Logins are started directly, by the network's return, by showing a level and
 * through BackgroundSyncManager.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/BackgroundSyncManager.h"
#include "Ferrow/data/startup/BuildInfoFetch.h"
#include "Ferrow/data/startup/LoginCompletion.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/popups/PopupAsk.h"
#include "Larchway.Module.Template/core/DataAssets.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Task.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"

namespace {

/// A server whose build info is as a test sets it and whose login always fails, to see what the game does when the
/// login cannot be had.
class ReLoginFailure : public testing::Test {
protected:
  ReLoginFailure()
      : server([this](const GameServerStub::Heard& heard) {
          // The build info is read anew for each request, so a test may change it at any time
          // before the fetch.
          if (heard.path == "version/getBuildInfo")
            return Backend::Reply{200, GameServerStub::EncipheredEnvelope(buildInfo)};
          // HTTP itself succeeds here; the failure is the code 500 inside the body, so the game
          // still counts as online.
          return Backend::Reply{200, R"({"code":500,"msg":"down for maintenance","data":null})"};
        }),
        game([this] {
          LoadPopupCatalogue();
          if (auto* popups = DataAssets::FindFirst<PopupList>())
            popups->dicPopupList[E_Popup::PopupAsk] = Kit::TemplateOf<PopupAsk>("PopupAsk");
          GameConfig::SetLiveServer(server.Url());
          NetworkManager::defaultSecondDelay() = 0;
          SpecDataManager::Instance().LoadLocalSpecData();
          PlayerDataManager::LoadLocalData();
          IRVManager::Instance();
        }) {}

  int Logins() const {
    int count = 0;
    for (const auto& heard : server.heard()) count += heard.path == "user/login";
    return count;
  }

  // The order of these members matters. The string is built before the server whose handler reads
  // it, and the server before the game that asks for its address; they are destroyed in reverse.
  std::string buildInfo = R"({"id":1,"android":"1.0.0","ios":"1.0.0","is_force_update":0,"is_staging":0})";
  GameServerStub server;
  Driver game;
};

TEST_F(ReLoginFailure, AFailedStartUpLoginGoesOnOfflineAndTriesAgainWhenTheNetworkReturns) {
  const Task<> fetch = BuildInfoFetch::Fetch();
  game.WaitUntil([&] { return fetch.IsDone(); });
  const Task<> login = LoginCompletion::Process("guest", "", "", {});
  game.WaitUntil([&] { return login.IsDone(); });
  EXPECT_EQ(Logins(), 1);
  EXPECT_TRUE(PlayerDataManager::state->isLoginSuccess);
  // isLoginSuccess is set even though the server refused, so this flag is what tells an offline
  // login from a real one.
  EXPECT_FALSE(PlayerDataManager::state->loginServerUserData);

  // Each return of the network tries again, for the listener stays while the login fails.
  for (int attempt = 2; attempt <= 3; ++attempt) {
    // The steps between the two changes let the game notice the loss; without them the return
    // might not be seen as a change. Attempts count from 2 because the start-up login was the
    // first.
    game.SetOnline(false);
    game.Step(2);
    game.SetOnline(true);
    game.WaitUntil([&] { return Logins() == attempt; });
    game.Step(2);
  }
  EXPECT_TRUE(NetworkManager::token().empty());

  // The network stays as it is, so no listener hears anything; a level shown without a server login tries at once.
  GameScenes::Register();
  *FerrowIngameManager::gameStartMapData = SpecDataManager::Instance().GetMapData();
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::Fade_Default, 0, 0);
  // One login at start-up and two from the network's returns came before, so the fourth is the
  // level's own.
  game.WaitUntil([&] { return Logins() == 4; });
}

TEST_F(ReLoginFailure, ASocialSignInWhoseLoginFailsSaysSoAndAForcedUpdateDoesNotStopIt) {
  buildInfo = R"({"id":1,"android":"0.9","ios":"0.9","is_force_update":1,"is_staging":0})";
  BackgroundSyncManager::Instance().ReLogin(true, false);
  game.WaitUntil([&] { return Logins() == 1; });
  game.Step(5);

  const auto& opened = PopupManager::Instance().OpenedPopups();
  std::vector<E_Popup> kinds;
  for (const auto& popup : opened) kinds.push_back(popup->type);
  // The order counts too: the question comes first and the failure message after it, so the forced
  // update did not end the sign-in early.
  EXPECT_THAT(kinds, testing::ElementsAre(E_Popup::PopupAsk, E_Popup::PopupFacebookLogInFailed));
  EXPECT_FALSE(BackgroundSyncManager::Instance().isRequestingLogin);
}

TEST_F(ReLoginFailure, OnlyAVerifiedNetworkStartsAReLoginAndOnlyOneWhileItFetchesTheBuildInfo) {
  BackgroundSyncManager& sync = BackgroundSyncManager::Instance();
  for (const NetStatus status :
       {NetStatus::Offline, NetStatus::PendingVerification, NetStatus::Error, NetStatus::Mismatch})
    sync.TryReLogin(status);
  // Gives a wrongly started login time to reach the server; without these steps a count of zero
  // would prove nothing.
  game.Step(5);
  EXPECT_EQ(Logins(), 0);

  sync.TryReLogin(NetStatus::NetVerified);
  // This call comes before any step, while the first has not yet sent its login, so the guard must
  // hold from the moment a re-login begins.
  sync.TryReLogin(NetStatus::NetVerified);
  game.Step(5);
  EXPECT_EQ(Logins(), 1);
}

}  // namespace
