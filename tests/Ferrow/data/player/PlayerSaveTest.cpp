/*
 * Follows the player's record through its life: loaded from the device, merged with the server's
 * copy at login, saved, and uploaded as a delta. Three copies matter: the live record, the one
 * stored in the preferences, and `lastServerData`, the base against which the next delta is
 * computed. `sync_version` orders them, and it grows with saves and uploads alike. Nothing is
 * written before a login, so a test logs in, even offline, before it expects a stored record.
 * Restarts and second devices are played by shutting the frame loop down and choosing a data
 * folder again; replies arrive while frames are stepped.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "Backend/Server.h"
#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Task.h"
#include "Platform/device/Application.h"
#include "Platform/net/Http.h"
#include "Platform/services/SocialLogin.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "PlayerEconomyFixture.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

using Json = nlohmann::ordered_json;
using State = PlayerDataManager::State;

/// The save on a data folder of the test's own, kept across restarts of the application.
class PlayerSave : public PlayerEconomyTest {
protected:
  // `root` is declared last in the class but has its value here, as member initializers run before
  // the constructor's body.
  PlayerSave() { Platform::DataFolder::Set(root); }
  // The run is ended first, so that the folder is no longer in use when it is removed.
  ~PlayerSave() override {
    Platform::FrameLoop::Shutdown();
    std::filesystem::remove_all(root);
  }

  /// Ends the run as a kill does, with no pause or quit hook, and starts the next one on the same folder.
  void Kill() {
    // The clock goes back to kNow too, so a test that advances it after a kill counts from kNow
    // and not from where the last run stopped.
    Platform::FrameLoop::Shutdown();
    Platform::DataFolder::Set(root);
    Platform::Clock::Set(Platform::DateTime::FromUnixSeconds(kNow));
  }

  // Reads the record from the preferences and not from the live state, and gives nullopt while
  // none has been written.
  static std::optional<UserData> Stored() {
    const std::string text = Platform::Preferences::GetString("UserData");
    if (text.empty()) return std::nullopt;
    return UserData::FromJson(text, "UserData");
  }

  /// The server's copy of an account.
  static UserData Server(int uid, int syncVersion) {
    // The name and the 77 coins differ from what the tests give the device's record, so a merged
    // record shows which copy each field came from.
    UserData record;
    record.uid = uid;
    record.nickname = "Robin";
    record.sync_version = syncVersion;
    record.coin = 77;
    return record;
  }

  // A login for which the server sent no record: it opens the way for writing and leaves the
  // device's record as the one in use.
  static void LoginOffline() { PlayerDataManager::LoginSuccess(std::nullopt, {}, {}, {}, false); }

  // One round may not be enough, since handling a reply in a frame can send the next request. Ten
  // rounds let such chains run out.
  static void Settle() {
    for (int i = 0; i < 10; ++i) {
      Platform::Http::WaitUntilIdle();
      StepFrames();
    }
  }

  // The process id and the test's name keep runs in parallel out of each other's folder. The name
  // can be asked for here because the fixture is built while its test is the current one.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("ferrow-save-" + std::to_string(getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PlayerSave, AFreshInstallGetsItsStartingGoodsAndWritesNothingBeforeLogin) {
  PlayerDataManager::LoadLocalData();
  EXPECT_EQ(std::tuple(Live().coin, Live().life, Live().sync_version), std::tuple(1000, 5, 0));
  EXPECT_FALSE(Platform::Preferences::HasKey("UserData"));
  // Counts 0 to 1 in memory; the same call after the login makes it 2, and that is the version
  // that is stored.
  PlayerDataManager::SaveUserData(true);
  EXPECT_EQ(Live().sync_version, 1);
  EXPECT_FALSE(Platform::Preferences::HasKey("UserData")) << "saves only count until the login";

  LoginOffline();
  EXPECT_EQ(Live().coin, 1000) << "the goods are granted once";
  EXPECT_EQ(PlayerDataManager::state->loginServerUserData, nullptr);
  PlayerDataManager::SaveUserData(true);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(std::tuple(Stored()->coin, Stored()->sync_version), std::tuple(1000, 2));

  // Once the account is deleted nothing is written again, not even by the quit hook.
  PlayerDataManager::state->isAccounrDelete = true;
  // The coins change in the live record, but the stored one has to stay at 1000 through both this
  // save and the quit.
  PlayerDataManager::GainCoin(5, EarnedBy::Test, "", "");
  Platform::Application::Quit();
  EXPECT_EQ(Stored()->coin, 1000);
}

TEST_F(PlayerSave, TheLoginKeepsTheNewerOfTheTwoCopies) {
  // The server's copy is at version 41 in each case. Versions are compared only within one
  // account: local version 90 loses to 41 because its uid is 8 and the server's is 9, while a new
  // account takes over the device's record whatever its version.
  struct Case {
    const char* what;
    int localUid;
    int localVersion;
    int serverUid;
    bool isNew;
    int coinAfter;
    int uidAfter;
  };
  for (const Case c : {
           Case{"the server's copy is newer", 8, 40, 8, false, 77, 8},
           Case{"the copies are as new", 8, 41, 8, false, 500, 8},
           Case{"a new account keeps this device's progress", 0, 3, 9, true, 500, 9},
           Case{"another account, played elsewhere", 8, 90, 9, false, 77, 9},
       }) {
    UserData local;
    local.uid = c.localUid;
    local.sync_version = c.localVersion;
    local.coin = 500;
    local.nickname = "Pip";
    Install(std::move(local));
    UserData server = Server(c.serverUid, 41);
    server.stage = "live";
    PlayerDataManager::LoginSuccess(server, {}, {}, {}, c.isNew);
    EXPECT_EQ(Live().coin, c.coinAfter) << c.what;
    EXPECT_EQ(Live().uid, c.uidAfter) << c.what;
    // The nickname and the stage come from the server even where the device's coins are kept.
    EXPECT_EQ(Live().nickname, "Robin") << c.what;
    EXPECT_EQ(Live().stage, "live") << c.what;
    EXPECT_TRUE(PlayerDataManager::state->isLoginSuccess);
    ASSERT_TRUE(PlayerDataManager::state->lastServerData);
    // The base is what the server holds, not the merge's result. Where the device's 500 coins won,
    // they therefore differ from the base and go out with the next delta.
    EXPECT_EQ(PlayerDataManager::state->lastServerData->coin, 77) << "the base of the next upload";
  }
}

TEST_F(PlayerSave, TheLoginKeepsTheWinStreakContestUntilOneEndsWithoutRewards) {
  State& player = *PlayerDataManager::state;
  Install();
  ResponsePacket_Login::WinningState running;
  running.user_win_streak = UserWinStreak{.year = 2024, .week_number = 20, .curr_win_streak = 3};
  running.my_group_ranking = 4;
  PlayerDataManager::LoginSuccess(std::nullopt, {}, {}, running, false);
  ASSERT_TRUE(player.winningEventData);
  EXPECT_EQ(player.winningStreakValue, 3);

  ResponsePacket_Login::WinningState ended;
  // A default streak with no results list stands for a contest that is over and left nothing to
  // claim; adding a list with one entry below is what makes the login accept the state.
  ended.user_win_streak = UserWinStreak();
  PlayerDataManager::LoginSuccess(std::nullopt, {}, {}, ended, false);
  EXPECT_EQ(player.winningEventData->my_group_ranking, 4) << "an ended contest without rewards changes nothing";
  ended.not_reward_ranking_list = std::vector<RankInfo>(1);
  PlayerDataManager::LoginSuccess(std::nullopt, {}, {}, ended, false);
  EXPECT_EQ(player.winningEventData->my_group_ranking, 0) << "one with rewards to claim is kept";

  // Puts the running contest back, as the login before replaced it, to see what a reply with no
  // contest at all does: the state and its ranking of 4 stay and the streak goes.
  player.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>(running);
  PlayerDataManager::LoginSuccess(std::nullopt, {}, {}, std::nullopt, false);
  ASSERT_TRUE(player.winningEventData);
  EXPECT_EQ(player.winningEventData->my_group_ranking, 4);
  EXPECT_FALSE(player.winningEventData->user_win_streak) << "no streak counts without a contest in the reply";
}

TEST_F(PlayerSave, AStagingRecordOnALiveBuildIsReplacedAtLogin) {
  UserData staging;
  staging.uid = 8;
  staging.coin = 99999;
  staging.gid = 300;
  staging.stage = "stg";
  Install(std::move(staging));
  PlayerDataManager::SaveUserData(true);
  // A copy, because the login replaces the live record and the second half needs the staging one
  // again.
  UserData kept = Live();
  LoginOffline();
  // These are the values of a fresh record, so neither the 99999 coins nor level 300 got through.
  EXPECT_EQ(std::tuple(Live().coin, Live().gid, Live().stage), std::tuple(1000, 1, std::optional<std::string>()));

  // A staging build keeps and writes its records.
  ResponsePacket_GetBuildInfo stagingBuild;
  stagingBuild.id = 1;
  stagingBuild.is_staging = 1;
  PlayerDataManager::state->buildInfo = stagingBuild;
  Install(kept);
  LoginOffline();
  EXPECT_EQ(Live().coin, 99999);
  PlayerDataManager::SaveUserData(false);
  EXPECT_EQ(Stored()->stage, "stg");
}

TEST_F(PlayerSave, TheDeltaHoldsOnlyWhatChangedSinceTheServerTookTheRecord) {
  UserData server = Server(8, 10);
  // Item 7 is the hammer booster. It starts at 3 and the others at 0, so setting it to 2 below
  // makes it the one item whose count differs from the base.
  for (int id = 1; id <= 16; ++id)
    server.user_item_list.push_back(std::make_shared<UserItemData_Real>(id, id == 7 ? 3 : 0));
  Install(server);
  PlayerDataManager::LoginSuccess(server, {}, {}, {}, false);
  // Right after the login the live record equals the base, and then there is no delta at all, not
  // an empty one.
  EXPECT_EQ(PlayerDataManager::GetChangedUserdata(), std::nullopt);

  PlayerDataManager::SetItemCount(ItemType::BoosterHammer, 2);
  PlayerDataManager::SetItemCount(ItemType::Max, 4);
  Live().user_pumbles_collect_list.push_back(std::make_shared<UserPumbleCookieData>());
  const std::optional<std::string> delta = PlayerDataManager::GetChangedUserdata();
  ASSERT_TRUE(delta);
  const Json json = Json::parse(*delta);
  // The uid is sent although it did not change. The items carry their new count, 2, and not the
  // difference of -1.
  EXPECT_EQ(json["uid"], 8);
  EXPECT_EQ(json["sync_version"], 11) << "the version once this upload is made";
  EXPECT_EQ(json["user_item_list"].dump(), R"([{"item_id":7,"item_value":2}])") << "the end marker is never sent";
  EXPECT_EQ(json["user_pumbles_collect_list"].size(), 1U);
  EXPECT_FALSE(json.contains("coin"));
  EXPECT_FALSE(json.contains("nickname"));
}

TEST_F(PlayerSave, AnUploadSendsWhatItSnapshotAndLaterChangesGoWithTheNext) {
  IRVManager::Instance();
  // The stub answers each upload alike. The version of 12 fits the first one: 10, then 11 for the
  // save and 12 for the upload.
  GameServerStub server(GameServerStub::Enciphered(R"({"sync_version":12})"));
  NetworkManager::SetNetworkInfo("token", "guest");
  UserData record = Server(8, 10);
  Install(record);
  PlayerDataManager::LoginSuccess(record, {}, {}, {}, false);

  // The save that follows a gain takes the snapshot at once, with 77 + 5 = 82 coins, and the
  // request goes out from it. The star set next is in the live record but not in that snapshot.
  PlayerDataManager::GainCoin(5, EarnedBy::Test, "", "");
  EXPECT_EQ(Live().sync_version, 12) << "the save and the upload each count";
  // Changed while the upload is on its way.
  Live().star = 40;
  Settle();
  ASSERT_EQ(server.heard().size(), 1U);
  const Json first = Json::parse(server.heard()[0].json)["user_info"];
  EXPECT_EQ(first["coin"], 82);
  EXPECT_FALSE(first.contains("star"));
  EXPECT_EQ(PlayerDataManager::state->lastServerData->sync_version, 12);

  // The argument asks for an upload along with the save.
  PlayerDataManager::SaveUserData(true);
  Settle();
  ASSERT_EQ(server.heard().size(), 2U);
  const Json second = Json::parse(server.heard()[1].json)["user_info"];
  EXPECT_EQ(second["star"], 40) << "acknowledging the first upload did not take the star as sent";
  EXPECT_FALSE(second.contains("coin"));

  // Offline the upload is dropped, and its changes stay to be sent.
  NetworkManager::SetNetworkInfo("", "guest");
  PlayerDataManager::GainCoin(1, EarnedBy::Test, "", "");
  Settle();
  NetworkManager::SetNetworkInfo("token", "guest");
  PlayerDataManager::SaveUserData(true);
  Settle();
  // Three and not four: the request made without a token was not kept for later. Its coin still
  // reached the server, as the base had not moved and the new delta was computed against it.
  ASSERT_EQ(server.heard().size(), 3U);
  EXPECT_EQ(Json::parse(server.heard()[2].json)["user_info"]["coin"], 83);
}

/// Signs in to the social account of that name and with it to the game server, as the start-up does, merges and
/// uploads.
void SignIn(const std::string& account, const std::string& backendUrl) {
  IRVManager::Instance();
  Platform::Settings::Override("signInUrl", backendUrl);
  Platform::SimulatedSocialLogin& social = Platform::SocialLogin::Simulate();
  social.accountName = account;
  social.answer = Platform::ServiceOutcome::Succeeded;
  const Task<Platform::SocialLoginResult> signedIn = social.LogIn({});
  // ASSERT_TRUE leaves by a plain return, so this helper has to stay void.
  ASSERT_TRUE(StepUntilReplied([&] { return signedIn.IsDone(); })) << "waited for the social sign-in";
  // The callback writes to this local in a later frame, so the function must not return before the
  // wait below has seen the reply.
  std::optional<ResponsePacket_Login> reply;
  NetworkRequest::RequestLogin(
      "facebook", social.CurrentAccessToken().value().userId, "Pip", [&](ResponsePacket_Login login) { reply = login; },
      [] { ADD_FAILURE() << "the login failed"; });
  // Each frame waits for the backend, which answers on its own thread however busy the machine is.
  ASSERT_TRUE(StepUntil([&] {
    Platform::Http::WaitUntilIdle();
    return reply.has_value();
  }));
  // The token has to be in place before the upload at the end, since without one an upload is
  // dropped.
  NetworkManager::SetNetworkInfo(reply->token, "facebook");
  std::optional<UserData> server;
  if (reply->user_info) server = *reply->user_info;
  PlayerDataManager::LoginSuccess(server, reply->current_user_talent_show, reply->current_user_league,
                                  reply->current_user_win_streak, reply->is_new);
  // A new account keeps the device's progress, and this upload is how the server first gets it.
  PlayerDataManager::UploadUserData();
}

TEST_F(PlayerSave, TheGameServerKeepsWhatWasUploadedForTheNextDeviceOfTheAccount) {
  std::filesystem::create_directories(root / "backend");
  // The backend is a local of the test and so is gone before the fixture's destructor removes the
  // folder around its data. It keeps running across the change of device below.
  Backend::Server backend({.dataFolder = root / "backend"});
  // Called again for the second device, because the shutdown ends the run in which the address was
  // set.
  const auto pointAtBackend = [&] { GameConfig::SetLiveServer(backend.Url()); };
  pointAtBackend();
  PlayerDataManager::LoadLocalData();
  SignIn("fb-1", backend.Url());
  PlayerDataManager::GainCoin(250, EarnedBy::Test, "", "");
  PlayerDataManager::GainItem(ItemType::BoosterHammer, 2, EarnedBy::Test, "", "");
  PlayerDataManager::UpdateShopGoodsData(41, 1);
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::SaveUserData(true);
  Settle();
  // A copy, as the live record goes with the shutdown while its uid is compared afterwards.
  const UserData first = Live();

  // Another device, with a data folder of its own.
  Platform::FrameLoop::Shutdown();
  Platform::DataFolder::Set(root / "other");
  pointAtBackend();
  // The second device begins with its own 1000 starting coins and no account. The server's record
  // belongs to an account, so it wins at the sign-in: 1000 + 250 coins, and level 2 after clearing
  // level 1.
  PlayerDataManager::LoadLocalData();
  EXPECT_EQ(Live().coin, 1000);
  SignIn("fb-1", backend.Url());
  Settle();
  EXPECT_EQ(Live().uid, first.uid);
  EXPECT_EQ(Live().coin, 1250);
  EXPECT_EQ(Live().gid, 2);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), 2);
  ASSERT_TRUE(PlayerDataManager::GetShopGoodsData(41));
  EXPECT_EQ(PlayerDataManager::GetShopGoodsData(41)->purchase_count, 1);
  EXPECT_EQ(PlayerDataManager::GetChangedUserdata(), std::nullopt) << "the two copies agree";
}

TEST_F(PlayerSave, ARepairedEpisodeReachesTheNextDeviceWithOnlyItsRenumberedRows) {
  std::filesystem::create_directories(root / "backend");
  Backend::Server backend({.dataFolder = root / "backend"});
  GameConfig::SetLiveServer(backend.Url());
  PlayerDataManager::LoadLocalData();
  SignIn("fb-1", backend.Url());
  const auto row = [](int episode, int prop) {
    return std::make_shared<UserEpisodeData>(UserEpisodeData{episode, prop, 1, 2, 0});
  };
  // A reference into the live record: assigning to it changes what the next save stores and
  // uploads.
  auto& rows = PlayerDataManager::GetEpisodeListData();
  rows = {row(1, -1), row(1, 7), row(1, 8), row(2, 8)};
  PlayerDataManager::SaveUserData(true);
  Settle();

  // The job order changed under the saved rows: 7 and 8 become 5 and 7.
  const auto job = [](int prop, std::string precede) {
    return SpecEpisodeJobData{
        .episode_id = 1, .type = "Room", .prob_id = prop, .star = 1, .precede_build_id = std::move(precede)};
  };
  EpisodeJobManager& jobs = EpisodeJobManager::Instance();
  // Each job names the one before it, which gives the order 5, 7, 8, 9. The two props built, saved
  // as 7 and 8, are the first two of that order and so become 5 and 7.
  jobs.listCurrentEpisodeJob = {job(5, "-1"), job(7, "5"), job(8, "7"), job(9, "8")};
  jobs.maxProbCount = 4;
  // These are the same row objects that the record holds, so renumbering them here reaches the
  // save. Episode 2 also has a prop 8; its row is not handed over and must keep its number.
  jobs.listProbInfodData = {rows[0], rows[1], rows[2]};
  jobs.SearchNextBuildIndex();
  // Prop 7 exists before and after the repair, while 8 must vanish from episode 1. The server
  // therefore has to drop rows as well as take new ones, which the second device's download shows.
  PlayerDataManager::SaveUserData(true);
  Settle();
  EXPECT_EQ(PlayerDataManager::GetChangedUserdata(), std::nullopt) << "the server took the repaired rows";

  Platform::FrameLoop::Shutdown();
  Platform::DataFolder::Set(root / "other");
  GameConfig::SetLiveServer(backend.Url());
  PlayerDataManager::LoadLocalData();
  SignIn("fb-1", backend.Url());
  Settle();
  std::vector<std::pair<int, int>> downloaded;
  for (const auto& held : PlayerDataManager::GetEpisodeListData())
    downloaded.emplace_back(held->episode_id, held->prop_id);
  EXPECT_THAT(downloaded, testing::ElementsAre(std::pair(1, -1), std::pair(1, 5), std::pair(1, 7), std::pair(2, 8)))
      << "episode 1's old prop 8 would come back as a fourth built prop";
}

TEST_F(PlayerSave, AnAcknowledgementOlderThanTheBaseIsLeftOut) {
  IRVManager::Instance();
  // The first upload is answered after its time-out, and tried again a second later; a second upload goes in between.
  NetworkManager::defaultTimeout() = 1;
  NetworkManager::defaultReties() = 1;
  NetworkManager::defaultSecondDelay() = 1;
  // Declared before the stub, whose handler refers to it, so that it is destroyed after the stub.
  // It is atomic because the handler and the test run on different threads.
  std::atomic<int> saves = 0;
  GameServerStub server([&](const GameServerStub::Heard&) {
    // The old value is compared, so just the first request is slow: 1300 ms against a time-out of
    // 1 s.
    if (saves++ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    return Backend::Reply{200, GameServerStub::EncipheredEnvelope("{}")};
  });
  NetworkManager::SetNetworkInfo("token", "guest");
  UserData record = Server(8, 10);
  Install(record);
  PlayerDataManager::LoginSuccess(record, {}, {}, {}, false);
  // The time-outs and the delay run on the wall clock.
  const auto stepFor = [](std::chrono::milliseconds span, const std::function<bool()>& isDone) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (!isDone() && std::chrono::steady_clock::now() < end) {
      StepFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };

  PlayerDataManager::GainCoin(5, EarnedBy::Test, "", "");
  // The condition is never met, so the full 800 ms pass. That is still inside the first upload's
  // time-out, so its retry comes after the second upload.
  stepFor(std::chrono::milliseconds(800), [] { return false; });
  Live().star = 40;
  PlayerDataManager::SaveUserData(true);
  // The three requests are the slow first one, the second upload and the retry of the first.
  stepFor(std::chrono::seconds(10), [&] { return saves == 3; });
  ASSERT_EQ(saves, 3);
  Settle();
  // The uploads carry versions 12 and 14, and the retry of 12 is answered last. Were it taken as
  // the base, the star would count as unsent again. The replies are empty, so the versions come
  // from the uploads themselves.
  EXPECT_EQ(PlayerDataManager::state->lastServerData->sync_version, 14);
  EXPECT_EQ(PlayerDataManager::GetChangedUserdata(), std::nullopt) << "the star went with the second upload";
}

TEST_F(PlayerSave, ALateAcknowledgementForAnotherAccountOrNoRecordChangesNothing) {
  IRVManager::Instance();
  // Holds each upload's reply until the test lets it go.
  std::atomic<bool> release = false;
  // Runs on the stub's side while the test goes on stepping frames; `release` is declared first so
  // that it outlives the stub.
  GameServerStub server([&](const GameServerStub::Heard&) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Backend::Reply{200, GameServerStub::EncipheredEnvelope("{}")};
  });
  NetworkManager::SetNetworkInfo("token", "guest");
  for (const bool isRecordGone : {false, true}) {
    release = false;
    // The stub's list grows over both rounds, so the wait below looks for one more than there was.
    const std::size_t heard = server.heard().size();
    UserData record = Server(8, 10);
    Install(record);
    PlayerDataManager::LoginSuccess(record, {}, {}, {}, false);
    PlayerDataManager::GainCoin(5, EarnedBy::Test, "", "");
    // Settle will not do here, as it waits for the requests to finish and this one is being held.
    // The account may change only once the stub has the request, or the reply would not be late.
    EXPECT_TRUE(StepUntilInRealTime([&] { return server.heard().size() == heard + 1; })) << "waited for the upload";
    if (isRecordGone)
      PlayerDataManager::state->userData.reset();
    else
      PlayerDataManager::LoginSuccess(Server(9, 3), {}, {}, {}, false);
    release = true;
    Settle();
    ASSERT_TRUE(PlayerDataManager::state->lastServerData);
    if (isRecordGone) {
      // Still the version from the login; the upload that was answered carried 12.
      EXPECT_EQ(PlayerDataManager::state->lastServerData->sync_version, 10);
    } else {
      EXPECT_EQ(PlayerDataManager::state->lastServerData->uid, 9);
      EXPECT_EQ(PlayerDataManager::GetChangedUserdata(), std::nullopt) << "the other account's copy stays the base";
    }
  }
}

TEST_F(PlayerSave, AnUnreadableSaveIsSetAsideAndANewOneBegins) {
  // The closing brace is missing, so this is not valid JSON, as after a write that was cut short.
  Platform::Preferences::SetString("UserData", R"({"uid": 8, "coin": 12)");
  Platform::Preferences::Flush();
  {
    const ExpectedLog setAside("could not be read and was set aside");
    PlayerDataManager::LoadLocalData();
    EXPECT_EQ(setAside.Count(), 1);
  }
  EXPECT_EQ(Live().coin, 1000);
  LoginOffline();
  PlayerDataManager::SaveUserData(false);
  // After the restart the text is found as it was, under a key of its own, so the new record's
  // save did not overwrite it.
  Kill();
  EXPECT_EQ(Platform::Preferences::GetString(PlayerDataManager::kUnreadableUserDataKey), R"({"uid": 8, "coin": 12)");
  EXPECT_EQ(Stored()->coin, 1000);
}

TEST_F(PlayerSave, AfterAnUnreadableSaveTheServersCopyIsTheOneKept) {
  Platform::Preferences::SetString("UserData", R"({"uid": 8, "coin": 12)");
  Platform::Preferences::Flush();
  {
    const ExpectedLog setAside("could not be read and was set aside");
    PlayerDataManager::LoadLocalData();
  }
  // The fresh record belongs to no account, so the server's 77 coins replace its 1000.
  PlayerDataManager::LoginSuccess(Server(8, 41), {}, {}, {}, false);
  PlayerDataManager::SaveUserData(false);
  Kill();
  EXPECT_EQ(std::tuple(Stored()->uid, Stored()->coin), std::tuple(8, 77)) << "not the fresh record's starting goods";
  EXPECT_EQ(Platform::Preferences::GetString(PlayerDataManager::kUnreadableUserDataKey), R"({"uid": 8, "coin": 12)");
}

TEST_F(PlayerSave, LivesRefillByTheWallClockWhileTheGameIsClosed) {
  PlayerDataManager::LoadLocalData();
  LoginOffline();
  PlayerDataManager::ConsumeLife(3, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Fail", "");
  // The pause writes the record, which is how the three lives lost outlast the kill.
  Platform::Application::SetPaused(true);
  ASSERT_EQ(Stored()->life, 2);

  Kill();
  // Two intervals and 100 s after the loss: 2 + 2 lives, and 1800 - 100 s left for the next.
  Platform::Clock::Advance(Platform::TimeSpan::FromSeconds(2 * 1800 + 100));
  PlayerDataManager::LoadLocalData();
  EXPECT_EQ(Live().life, 4) << "the first tick runs at once";
  EXPECT_EQ(PlayerDataManager::RemainLifeRecoverSecond(), 1700);
}

TEST_F(PlayerSave, ALevelAbandonedByKillingTheGameCostsOneLife) {
  PlayerDataManager::LoadLocalData();
  LoginOffline();
  PlayerDataManager::SaveUserData(false);
  Platform::Clock::Advance(Platform::TimeSpan::FromSeconds(60));
  // This has to reach the folder by itself, as no save follows before the kill. It also marks the
  // level's start, 60 s after kNow.
  PlayerDataManager::SetNeedLifeReduceOnStart();

  Kill();
  // The kill put the clock back to kNow, so now is kNow + 600 and the level began 540 s ago. The
  // life is charged from then, which leaves 1260 s.
  Platform::Clock::Advance(Platform::TimeSpan::FromSeconds(600));
  PlayerDataManager::LoadLocalData();
  EXPECT_EQ(Live().life, 4);
  EXPECT_FALSE(Live().need_life_reduce_on_start);
  EXPECT_EQ(PlayerDataManager::RemainLifeRecoverSecond(), 1800 - (600 - 60)) << "counted from the level's start";

  // The login writes that the life was taken, so a kill right after it costs nothing more.
  LoginOffline();
  Kill();
  PlayerDataManager::LoadLocalData();
  EXPECT_EQ(Live().life, 4);
}

TEST_F(PlayerSave, AttendanceSeedsANewDeviceFromTheServerAndNeverMovesItsOwnProgress) {
  auto& deviceRows = LocalUserDataManager::localUserData->localAttendanceList;
  // The server's rows reach day 4. The next day is 4 % 7 + 1 = 5 in a calendar of 7 days, and 4 %
  // 4 + 1 = 1 in one of 4, where the count starts over.
  for (const auto& [dayCount, expected] : {std::pair(7, 5), std::pair(4, 1)}) {
    SpecDataManager& spec = SpecDataManager::Instance();
    spec.specData.attendance_reward = {{.id = 5, .is_active = 1, .day_count = dayCount, .reward_extra = {{}, {}, {}}}};
    spec.onCompleteLoadSpecData();
    Install();
    // The seed is taken only where the device has no progress of its own, so the last round's must
    // go.
    deviceRows.clear();
    UserData server = Server(8, 3);
    server.attendance_info = {std::make_shared<UserAttendanceData>(5, 2, 1, 0),
                              std::make_shared<UserAttendanceData>(5, 4, 1, 0)};
    PlayerDataManager::LoginSuccess(server, {}, {}, {}, false);
    const LocalAttendanceState attendance = LocalUserDataManager::GetAttendanceData(5);
    EXPECT_EQ(attendance.dayCount, expected) << dayCount;
    // The second count wraps at the three extra rewards and not at the calendar's days.
    EXPECT_EQ(attendance.totalDayCount, 4 % 3 + 1) << dayCount;
  }

  // The device's own progress stands: a server a claim behind (its report was lost) moves nothing back.
  const DateTime today = Clock::LocalNow().Date();
  LocalUserDataManager::SetAttendanceData(5, 3, 7, today);
  Install();
  UserData behind = Server(8, 3);
  // Seeding from day 1 would give 2, so the 3 and 7 found below are the device's own.
  behind.attendance_info = {std::make_shared<UserAttendanceData>(5, 1, 1, 0)};
  PlayerDataManager::LoginSuccess(behind, {}, {}, {}, false);
  const LocalAttendanceState kept = LocalUserDataManager::GetAttendanceData(5);
  EXPECT_EQ(kept.dayCount, 3);
  EXPECT_EQ(kept.totalDayCount, 7);
  EXPECT_EQ(kept.lastAttendance, today);

  // A calendar without days or without rewards has nothing to count, and is passed over.
  for (const auto& [dayCount, rewards] : {std::pair(0, 3), std::pair(7, 0)}) {
    SpecDataManager& spec = SpecDataManager::Instance();
    spec.specData.attendance_reward = {{.id = 5,
                                        .is_active = 1,
                                        .day_count = dayCount,
                                        .reward_extra = decltype(SpecAttendanceReward::reward_extra)(rewards)}};
    spec.onCompleteLoadSpecData();
    Install();
    deviceRows.clear();
    UserData server = Server(8, 3);
    server.attendance_info = {std::make_shared<UserAttendanceData>(5, 6, 1, 0)};
    PlayerDataManager::LoginSuccess(server, {}, {}, {}, false);
    EXPECT_FALSE(LocalUserDataManager::HasAttendanceData(5)) << dayCount << " " << rewards;
  }
}

}  // namespace
