/*
 * Runs whole sign-ins of the game against a backend in the same process and compares what the game
 * holds afterwards with what the server answers. Each test installs the game through the fixture,
 * signs in, and then may change the network, the stored save or the installation and sign in
 * again. The server's copy is read only after the save's upload has been acknowledged, because a
 * finished login does not mean that the upload is done.
 */
#include "Ferrow/data/startup/LoginCompletion.h"

#include <gmock/gmock.h>

#include "Backend/Database.h"
#include "Ferrow/data/net/GamePackets.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/social/FacebookManager.h"
#include "Platform/core/Log.h"
#include "Platform/net/Reachability.h"
#include "SignInFixture.h"

namespace {

using LoginCompletionTest = SignInFixture;

TEST_F(LoginCompletionTest, AFreshInstallSignsInAsAGuestAndUploadsItsStartingGoods) {
  Install();
  SignIn();

  const auto& player = *PlayerDataManager::state;
  EXPECT_TRUE(player.isLoginSuccess);
  EXPECT_NE(PlayerDataManager::UserID(), 0);
  EXPECT_FALSE(NetworkManager::token().empty());
  ASSERT_TRUE(player.loginServerUserData);
  ASSERT_TRUE(player.AlbumList);
  EXPECT_TRUE(player.EventAlbumList);
  EXPECT_EQ(player.guild_id, 0);

  WaitUntilUploaded();
  // A second client with the same device id is answered as this guest, so its reply shows what the
  // server stored for the account just made.
  Backend::GameClient device = SameDevice();
  const Backend::GameClient::Answer answer = device.Login();
  ASSERT_EQ(answer.code, 200);
  EXPECT_EQ(answer.data["user_info"]["uid"], PlayerDataManager::UserID());
  EXPECT_EQ(answer.data["user_info"]["coin"], PlayerDataManager::Coin());
  EXPECT_GT(PlayerDataManager::Coin(), 0) << "the starting goods";
}

TEST_F(LoginCompletionTest, WithoutTheNetworkItGoesOnOnTheDeviceAndSignsInOnceTheNetworkReturns) {
  // No driver exists before Install(), so the network is cut directly; the first sign-in must
  // already find it gone.
  Reachability::Set(false);
  Driver& game = Install();
  SignIn();

  EXPECT_TRUE(PlayerDataManager::state->isLoginSuccess) << "saves are written from here on";
  EXPECT_FALSE(PlayerDataManager::state->loginServerUserData);
  EXPECT_TRUE(NetworkManager::token().empty());
  EXPECT_EQ(PlayerDataManager::UserID(), 0);

  game.SetOnline(true);
  // The token shows that the retried login was accepted. The steps after it leave time for the
  // lobby's rebuild, which the count of black scenes below checks.
  game.WaitUntil([] { return !NetworkManager::token().empty(); });
  game.Step(5);
  EXPECT_NE(PlayerDataManager::UserID(), 0);
  EXPECT_EQ(blackScenes, 1) << "the device's record was never the server's, so the lobby is rebuilt";
}

TEST_F(LoginCompletionTest, ReportsWaitInTheQueueUntilALoginAndAreReplayedOnce) {
  Driver& game = Install();
  SignIn();
  std::optional<ResponsePacket_GameStart> start;
  NetworkManager::Request<ResponsePacket_GameStart>("game/gameStart", RequestPacket_GameStart{},
                                                    [&](ResponsePacket_GameStart reply) { start = reply; }, {});
  // The report sent later must carry a game id that the server gave out, so the start has to be
  // answered while the network is still there.
  game.WaitUntil([&] { return start.has_value(); });
  ASSERT_NE(start->game_id, 0);

  // The level ends with the network gone: its report waits in the queue file.
  game.SetOnline(false);
  RequestPacket_GameEnd end;
  end.game_id = start->game_id;
  bool isFailed = false;
  // The failure callback is the one signal that the request was given up; by then the report must
  // already be in the queue.
  NetworkManager::Request("game/gameEnd", end, nullptr, [&] { isFailed = true; });
  game.WaitUntil([&] { return isFailed; });
  ASSERT_EQ(PacketContainer::data().arr.size(), 1u);

  // A start without the network leaves it waiting.
  game.Restart();
  SignIn();
  EXPECT_EQ(PacketContainer::data().arr.size(), 1u);
  // An offline sign-in also ends with isLoginSuccess set, but it must not mark the report as sent,
  // or the report would never reach the server.
  EXPECT_FALSE(PacketContainer::data().arr.front().isSended);

  game.SetOnline(true);
  game.Restart();
  SignIn();
  // A delivered report may be gone from the queue or still stand there marked as sent; both count
  // as done.
  game.WaitUntil([] {
    const auto& arr = PacketContainer::data().arr;
    return arr.empty() || arr.front().isSended;
  });
  game.Restart();
  SignIn();
  game.Step(5);
  const auto& arr = PacketContainer::data().arr;
  EXPECT_TRUE(arr.empty() || arr.front().isSended) << "a replayed report is not sent again";
}

// Both assignments in the SQL update read the row's old sync_version, so the column and the field
// inside the record get the same number: 3 would become 8 in each. That makes the server's copy
// the newer one.
TEST_F(LoginCompletionTest, AStoredSaveWithAnUnreadableFieldKeepsTheDevicesValueThereAndUploadsIt) {
  Driver& game = Install();
  SignIn();
  WaitUntilUploaded();
  const int coins = PlayerDataManager::Coin();
  // With zero coins, the check further down could not tell a kept value from an empty default.
  ASSERT_GT(coins, 0);
  // A copy that the server holds from before its checks, newer than the device's, with one field of the wrong type.
  Backend::Database(backendFolder / "data" / "backend.db")
      .Run(
          "UPDATE game_saves SET sync_version = sync_version + 5, record = json_set(record, '$.coin', 'lots', "
          "'$.star', 77, '$.sync_version', sync_version + 5) WHERE uid = ?",
          {static_cast<std::int64_t>(PlayerDataManager::UserID())});

  // Declared before the listener, which writes into it by reference, so that it is destroyed after
  // the listener.
  std::vector<std::string> warnings;
  const Log::Listener listener([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  game.Restart();
  SignIn();
  EXPECT_TRUE(PlayerDataManager::state->isLoginSuccess);
  EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("cannot be read at coin;")));
  EXPECT_EQ(PlayerDataManager::Coin(), coins) << "the device's copy of the field that cannot be read";
  EXPECT_EQ(PlayerDataManager::Star(), 77) << "the rest of the server's newer copy";

  // The merged save has to go back up: the server still holds text in the coin field until this
  // upload replaces it.
  WaitUntilUploaded();
  const Backend::GameClient::Answer answer = SameDevice().Login();
  ASSERT_EQ(answer.code, 200);
  EXPECT_EQ(answer.data["user_info"]["coin"], coins);
  EXPECT_EQ(answer.data["user_info"]["star"], 77);
}

TEST_F(LoginCompletionTest, ASecondDataFolderSignedInToTheSameSocialAccountGetsTheSameProgress) {
  const auto signInSocially = [this](Driver& game) {
    SimulatedSocialLogin& service = SocialLogin::Simulate();
    service.accountName = "Ada Lovelace";
    service.answer = ServiceOutcome::Succeeded;
    FacebookManager& social = FacebookManager::Instance();
    social.CallFBInit();
    game.WaitUntil([] { return SocialLogin::Service().IsInitialized(); });
    if (!FacebookManager::IsLoggedIn()) social.CallFBLogin();
    game.WaitUntil([] { return FacebookManager::IsLoggedIn(); });
    game.Step(5);
    // The social user id is read only after the login has been waited for, since the account is
    // known from then on.
    SignIn("facebook", social.userFBID, PlayerDataManager::FacebookUserName());
  };

  Driver& first = Install();
  signInSocially(first);
  const int uid = PlayerDataManager::UserID();
  PlayerDataManager::GainCoin(250, EarnedBy::Default, "Test", "Test");
  PlayerDataManager::SetLevel(7);
  // The second installation can get only what the server holds, so the first one's gains are saved
  // and acknowledged before it is shut down.
  PlayerDataManager::SaveUserData(true);
  WaitUntilUploaded();
  const int coins = PlayerDataManager::Coin();

  Driver& second = Install();
  // Level 1 here proves that nothing leaked over from the first folder, so the 7 below can only
  // come from the server.
  EXPECT_EQ(PlayerDataManager::Level(), 1) << "a data folder of its own";
  signInSocially(second);
  EXPECT_EQ(PlayerDataManager::UserID(), uid);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  EXPECT_EQ(PlayerDataManager::Level(), 7);
}

}  // namespace
