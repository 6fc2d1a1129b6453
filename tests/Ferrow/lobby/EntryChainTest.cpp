#include <nlohmann/json.hpp>

#include "Backend/InProcess.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Task.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Label.h"

namespace {

struct OutOfService {
  explicit OutOfService(std::string_view path) : path(path) { Backend::SetOutOfService(path, true); }
  ~OutOfService() { Backend::SetOutOfService(path, false); }
  std::string_view path;
};

class EntryChainFixture : public LobbyFixture {
protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    WinIntoQuietLobby();
    entryChainEnds = 0;
  }

  /// Opens whatever box or list is shown, takes its items, and waits for the chain to go on.
  void TakeRewards() {
    driver.WaitUntil([] { return dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup()); }, 5);
    auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
    driver.Wait(1.2f);
    if (popup->itemType == ItemType::RewardBox && !popup->isOpenRewardBox) {
      driver.Tap("PopupItemReward/Tap");
      driver.WaitUntil([popup] { return popup->itemCreateCnt >= popup->maxCreateitemCnt; }, 5);
      driver.Wait(0.3f);
    }
    driver.Tap("PopupItemReward/Tap");
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopup() == nullptr; }, 3);
  }

  /// The month's turn: a new day of a calendar that pays every day, and a league season that has ended with its final
  /// ranking already fetched. A level is won; `onCalendar` meets the calendar and every other popup is taken or closed,
  /// also for a while after the chain, so that the result has its turn. Gives the popups in the order they opened, and
  /// how many opened while the calendar and the result were both open.
  std::pair<std::vector<std::string>, int> MonthsTurn(const std::function<void(Popup&)>& onCalendar) {
    SpecAttendanceReward row{.id = 1, .is_active = 1, .day_count = 7, .min_level = 0, .begin = 0, .end = INT32_MAX};
    for (int day = 1; day <= 7; ++day) row.reward_extra.push_back({.day = day, .reward_group_id = 500001});
    SpecDataManager::Instance().specData.attendance_reward = std::vector<SpecAttendanceReward>{row};
    LocalUserDataManager::SetAttendanceData(1, 2, 2, Clock::UtcNow() - TimeSpan::FromDays(1));
    auto result = std::make_shared<PlayerEvent::LeagueRewardAbleData>();
    result->league_id = 1001;
    result->group_id = 3;
    RankInfo mine;
    mine.rank = 1;
    mine.uid = PlayerDataManager::UserID();
    result->rankList = std::vector<RankInfo>{mine};
    PlayerDataManager::rankedEvents->RewardAbleLeagueEventData = result;

    std::vector<std::string> opened;
    int together = 0;
    const auto watch = PopupManager::OnPopupTransitionEvent().Subscribe([&](PopupTransitionEvent step, E_Popup kind) {
      if (step != PopupTransitionEvent::PreEnter) return;
      opened.emplace_back(EnumName(kind));
      together += Shown(E_Popup::PopupDailyEvent) > 0 && Shown(E_Popup::PopupLeagueRank) > 0;
    });
    const auto meet = [&](Popup& popup) {
      // Claimed, the result does not come back.
      if (popup.type == E_Popup::PopupLeagueRank) PlayerDataManager::rankedEvents->RewardAbleLeagueEventData = nullptr;
      if (popup.type == E_Popup::PopupDailyEvent)
        onCalendar(popup);
      else
        TakeOrClose(popup);
    };
    WinAndSettle(0, meet);
    // The result's turn may come after the chain.
    for (int step = 0; step < 5; ++step) {
      driver.Wait(1.2f);
      if (Popup* shown = PopupManager::Instance().GetCurrentPopup()) meet(*shown);
    }
    return {opened, together};
  }

  /// Takes or closes whatever the lobby shows until its entry chain has ended (or, with `isEndAwaited` false, until
  /// nothing shows) and it is quiet.
  void SettleEntryChain(bool isEndAwaited = true) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if ((entryChainEnds > 0 || !isEndAwaited) && !PopupManager::Instance().IsOpendedPopup() &&
          Platform::EventSystem::IsEnabled())
        return;
      driver.Step();
      Popup* shown = PopupManager::Instance().GetCurrentPopup();
      if (!shown || !Platform::EventSystem::IsEnabled()) continue;
      driver.Wait(1.2f);
      if (PopupManager::Instance().GetCurrentPopup() == shown) TakeOrClose(*shown);
    }
    FAIL() << "the entry chain did not end";
  }

  static int Shown(E_Popup kind) {
    int count = 0;
    for (const Lease<Popup>& popup : PopupManager::Instance().OpenedPopups()) count += popup && popup->type == kind;
    return count;
  }

  std::int64_t StoredItem(ItemType type) const {
    const nlohmann::json saved = nlohmann::json::parse(Preferences::GetString("UserData"));
    for (const auto& row : saved["user_item_list"])
      if (row["item_id"] == static_cast<int>(type)) return row["item_value"].get<std::int64_t>();
    return 0;
  }
};

TEST_F(EntryChainFixture, SupportGiftsAreGrantedSavedShownInABoxAndTheChainGoesOn) {
  const std::int64_t hammers = PlayerDataManager::GetItemCount(ItemType::BoosterHammer);
  const int coins = PlayerDataManager::Coin();
  auto& notices = PlayerDataManager::state->noticesList;
  // A box notice names a reward group by its count: group 500001 holds 300 coins and 30 minutes of lives.
  notices = {{.id = 11, .message = "Sorry for the wait!", .item_id = 7, .item_count = 3},
             {.id = 12, .message = "", .item_id = 15, .item_count = 500001},
             {.id = 13, .message = "Old news", .item_id = 2, .item_count = 999, .is_read = 1}};
  Lobby().CheckCSItem();
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopup() != nullptr; }, 5);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), hammers + 3);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 300) << "a read notice gives nothing";
  EXPECT_GT(PlayerDataManager::RemainUnlimitedLifeSecond(), 1700);
  // The server has them as read: the device's save already holds them.
  EXPECT_EQ(StoredItem(ItemType::BoosterHammer), hammers + 3);
  EXPECT_TRUE(notices.empty());
  auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->itemType, ItemType::RewardBox);
  EXPECT_EQ(popup->maxCreateitemCnt, 3);
  EXPECT_EQ(std::string(popup->txtDesc->Text()), "Sorry for the wait!");

  TakeRewards();
  driver.WaitUntil([this] { return entryChainEnds > 0; }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 300);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

TEST_F(EntryChainFixture, SupportGiftsOfStarsAndLivesAreGivenWholeAndKindsWithNoCountAreNotShown) {
  const int stars = PlayerDataManager::Star();
  // Lives come over the usual five too.
  PlayerDataManager::SetLife(5);
  auto& notices = PlayerDataManager::state->noticesList;
  notices = {{.id = 21, .message = "For the outage", .item_id = 3, .item_count = 5},
             {.id = 22, .message = "", .item_id = 1, .item_count = 2},
             {.id = 23, .message = "", .item_id = 31, .item_count = 1}};
  Lobby().CheckCSItem();
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopup() != nullptr; }, 5);
  EXPECT_EQ(PlayerDataManager::Star(), stars + 5);
  EXPECT_EQ(PlayerDataManager::Life(), 7);
  const nlohmann::json saved = nlohmann::json::parse(Preferences::GetString("UserData"));
  EXPECT_EQ(saved["star"], stars + 5);
  EXPECT_EQ(saved["life"], 7);
  auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->maxCreateitemCnt, 2) << "the tiara is not flown home, as nothing would count it";
  TakeRewards();
  driver.WaitUntil([this] { return entryChainEnds > 0; }, 10);
  EXPECT_EQ(PlayerDataManager::Star(), stars + 5);
}

TEST_F(EntryChainFixture, ASupportMessageWithoutAGiftIsShownAndTheChainGoesOn) {
  const int coins = PlayerDataManager::Coin();
  PlayerDataManager::state->noticesList = {{.id = 31, .message = "Your account is fixed", .item_id = 0}};
  Lobby().CheckCSItem();
  driver.WaitUntil([] { return dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup()); }, 5);
  auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
  EXPECT_EQ(std::string(popup->txtDesc->Text()), "Your account is fixed");
  EXPECT_EQ(popup->maxCreateitemCnt, 0);
  TakeRewards();
  driver.WaitUntil([this] { return entryChainEnds > 0; }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

TEST_F(EntryChainFixture, EveryUnreadNoticesTextShowsInTheOneBox) {
  // The global notices come before the player's own; a gift without a text may come first.
  PlayerDataManager::state->noticesList = {{.id = 51, .message = "", .item_id = 2, .item_count = 300},
                                           {.id = 52, .message = "Maintenance on Friday", .item_id = 0},
                                           {.id = 53, .message = "Old news", .item_id = 0, .is_read = 1},
                                           {.id = 54, .message = "Your account is fixed", .item_id = 0}};
  Lobby().CheckCSItem();
  driver.WaitUntil([] { return dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup()); }, 5);
  auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
  EXPECT_EQ(std::string(popup->txtDesc->Text()), "Maintenance on Friday\n\nYour account is fixed");
  EXPECT_EQ(popup->maxCreateitemCnt, 1);
  TakeRewards();
  driver.WaitUntil([this] { return entryChainEnds > 0; }, 10);
}

TEST_F(EntryChainFixture, ANoticeReadThatCannotGoOutEndsTheChainAndKeepsTheNotices) {
  constexpr std::string_view kPath = "user/setReadUserNotice";
  for (const bool isOffline : {false, true}) {
    SCOPED_TRACE(isOffline ? "offline" : "refused by the server");
    entryChainEnds = 0;
    const int coins = PlayerDataManager::Coin();
    auto& notices = PlayerDataManager::state->noticesList;
    notices = {{.id = 61, .message = "Sorry!", .item_id = 2, .item_count = 300}};
    {
      std::optional<OutOfService> down;
      if (isOffline) {
        driver.SetOnline(false);
        driver.Step(2);
      } else {
        down.emplace(kPath);
      }
      Lobby().CheckCSItem();
      driver.WaitUntil([this] { return entryChainEnds > 0; }, 10);
      driver.Wait(1);
    }
    driver.SetOnline(true);
    EXPECT_EQ(entryChainEnds, 1);
    EXPECT_EQ(PlayerDataManager::Coin(), coins);
    EXPECT_EQ(notices.size(), 1u) << "the notice waits for the next lobby";
    EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);
  }
}

TEST_F(EntryChainFixture, TheLeagueInvitationEndsTheChain) {
  // Past the story's last level, with every prop of the last episode built.
  const SpecDataManager& spec = SpecDataManager::Instance();
  const int last = spec.GetVersionSpec()->max_episode;
  PlayerDataManager::ChagneEpisode(last);
  driver.Wait(2);
  EpisodeJobManager& jobs = *EpisodeJobManager::Find();
  jobs.Init();
  jobs.GetEpisodeData(PlayerDataManager::GetEpisodeListData());
  for (const SpecEpisodeJobData& job : std::vector(jobs.listCurrentEpisodeJob))
    jobs.ChageProbData(last, job.prob_id, 0, 1, false);
  PlayerDataManager::SetLevel(spec.GetVersionSpec()->max_level + 1);
  ASSERT_TRUE(PlayerDataManager::IsLeagueEnterable());
  ASSERT_FALSE(PlayerDataManager::IsLeagueEnter());
  // The new episode's room came with a lobby of its own.
  entryChainEnds = 0;
  Lobby().onEntryChainEnd.Subscribe([this] { ++entryChainEnds; });
  Lobby().OpenLeagueSeasonPopup();
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupLeagueStart);
  EXPECT_EQ(entryChainEnds, 1) << "what waits for the chain's end hears of it as the invitation shows";
}

TEST_F(EntryChainFixture, TheComebackRewardIsSavedWholeBeforeTheServerIsToldItWasTaken) {
  ResponsePacket_Login::ComebackReward comeback;
  comeback.id = 2;
  comeback.comeback_daycount = 30;
  comeback.reward_group_id = 500002;
  PlayerDataManager::state->ComebackReward = comeback;
  const std::int64_t bombs = PlayerDataManager::GetItemCount(ItemType::PreBoosterHBomb);
  Lobby().OpenComebackPopup();
  // Group 500002: 1,000 coins, an hour of lives and two pre-boosters; the save holds all of them at once.
  EXPECT_GE(PlayerDataManager::RemainUnlimitedLifeSecond(), 3599);
  EXPECT_EQ(StoredItem(ItemType::LifeUnlimitedSec), PlayerDataManager::GetItemCount(ItemType::LifeUnlimitedSec));
  EXPECT_EQ(StoredItem(ItemType::PreBoosterHBomb), bombs + 1);
  EXPECT_FALSE(PlayerDataManager::state->ComebackReward);
  TakeRewards();
  driver.WaitUntil([this] { return entryChainEnds > 0; }, 10);
}

TEST_F(EntryChainFixture, EveryComebackRowThatIsShownIsGivenAndOnesWithNoCountAreLeftOut) {
  // A designer's group with stars and lives beside coins, and a tiara, which nothing counts.
  constexpr int kGroup = 590001;
  auto& rows = *SpecDataManager::Instance().specData.reward;
  rows.push_back({.id = 990001, .group_id = kGroup, .item_id = 3, .reward_count = 5});
  rows.push_back({.id = 990002, .group_id = kGroup, .item_id = 1, .reward_count = 2});
  rows.push_back({.id = 990003, .group_id = kGroup, .item_id = 2, .reward_count = 100});
  rows.push_back({.id = 990004, .group_id = kGroup, .item_id = 31, .reward_count = 1});
  ResponsePacket_Login::ComebackReward comeback;
  comeback.id = 3;
  comeback.comeback_daycount = 30;
  comeback.reward_group_id = kGroup;
  PlayerDataManager::state->ComebackReward = comeback;
  PlayerDataManager::SetLife(5);
  const int stars = PlayerDataManager::Star();
  const int coins = PlayerDataManager::Coin();
  Lobby().OpenComebackPopup();
  EXPECT_EQ(PlayerDataManager::Star(), stars + 5);
  EXPECT_EQ(PlayerDataManager::Life(), 7) << "lives given by hand come over the usual five";
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 100);
  const nlohmann::json saved = nlohmann::json::parse(Preferences::GetString("UserData"));
  EXPECT_EQ(saved["star"], stars + 5);
  auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->maxCreateitemCnt, 3) << "the tiara is not shown, as it is not given";
  TakeRewards();
  driver.WaitUntil([this] { return entryChainEnds > 0; }, 10);
  EXPECT_EQ(PlayerDataManager::Star(), stars + 5);
}

TEST_F(EntryChainFixture, AMonthThatTurnsInTheLobbyPaysTheSeasonAndRunsNoChainAgain) {
  // A lobby entered without a won level: its entry chain runs at once.
  driver.Restart();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find(); }, 60);
  entryChainEnds = 0;
  int rewardChainEnds = 0;
  Lobby().onEntryChainEnd.Subscribe([this] { ++entryChainEnds; });
  Lobby().onRewardChainEnd.Subscribe([&rewardChainEnds] { ++rewardChainEnds; });
  SettleEntryChain();
  ASSERT_EQ(entryChainEnds, 1);

  PlayerDataManager::MonthResetSeasonPass();
  driver.Step();
  ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupVIPPassEnd);
  SettleEntryChain();
  driver.Wait(2);
  EXPECT_FALSE(PlayerDataManager::state->isResetSeasonPass) << "the season was closed";
  EXPECT_EQ(entryChainEnds, 1) << "the chain ran once";
  EXPECT_EQ(rewardChainEnds, 0) << "no reward chain ran";
}

TEST_F(EntryChainFixture, AWonLevelsChainThatMeetsTheMonthsTurnWaitsOnItsPopupRatherThanOpeningAnother) {
  PlayerDataManager::MonthResetSeasonPass();
  driver.Step();
  ASSERT_EQ(Shown(E_Popup::PopupVIPPassEnd), 1);
  // The won level's chain reaches the season's close while the turn's popup shows.
  Lobby().OpenSeasonStartPopup();
  driver.Step();
  EXPECT_EQ(Shown(E_Popup::PopupVIPPassEnd), 1);
  SettleEntryChain(false);
  EXPECT_FALSE(PlayerDataManager::state->isResetSeasonPass);
  EXPECT_EQ(Shown(E_Popup::PopupVIPPassEnd), 0);
}

TEST_F(EntryChainFixture, ThePushGiftGivesHalfAnHourOfLivesInAListBeforeTheSupportGifts) {
  PlayerDataManager::state->isShowNotification = true;
  const std::int64_t before = PlayerDataManager::RemainUnlimitedLifeSecond();
  Lobby().InitNotification();
  EXPECT_FALSE(PlayerDataManager::state->isShowNotification);
  EXPECT_GE(PlayerDataManager::RemainUnlimitedLifeSecond(), before + 1799);
  auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->itemType, ItemType::RewardBox);
  TakeRewards();
  driver.WaitUntil([this] { return entryChainEnds > 0; }, 10);
  EXPECT_EQ(entryChainEnds, 1);
  // Granted once, by the chain: the popup only showed it.
  EXPECT_LE(PlayerDataManager::RemainUnlimitedLifeSecond(), before + 1800);
}

TEST_F(EntryChainFixture, TheReviewPromptShowsOnceAfterAWonLevelAboveTheCalendarsLevel) {
  Platform::SimulatedStoreReview& store = Platform::StoreReview::Simulate();
  store.answer = Platform::ServiceOutcome::Succeeded;
  SpecAttendanceReward row;
  row.id = 1;
  row.is_active = 1;
  row.min_level = 0;
  row.begin = 0;
  row.end = INT32_MAX;
  SpecDataManager::Instance().specData.attendance_reward = std::vector<SpecAttendanceReward>{row};
  ASSERT_TRUE(*UIManagerLobby::isGetStar);
  for (int entry = 0; entry < 2; ++entry) {
    Lobby().OpenAttendancePopup();
    driver.WaitUntil([this, entry] { return entryChainEnds > entry; }, 10);
  }
  EXPECT_EQ(store.launchCount, 1);
  EXPECT_EQ(Preferences::GetInt("RatePopup_IsShown"), 1);
}

TEST_F(EntryChainFixture, TheReviewPromptAfterTheCalendarNeverOpensOverALevelThePlayerWentInto) {
  Platform::SimulatedStoreReview& store = Platform::StoreReview::Simulate();
  store.answer = Platform::ServiceOutcome::Succeeded;
  // A calendar has just closed, and the player opens a popup and from it goes into a level.
  const Task<> prompt = Attendance::AskForReviewLater(&Lobby(), nullptr);
  ASSERT_NE(PopupManager::Instance().Open<PopupNotice>(E_Popup::PopupNotice), nullptr);
  PlayLevel({.rows = {"R G B", "G B R", "B R G"}, .goals = "N:R:10", .moves = 5}, PlayerDataManager::Level());
  EXPECT_EQ(store.launchCount, 0) << "the rating sheet stands over the level";
  EndLevel(Pebblegrid::GameState::Success);
  EXPECT_EQ(store.launchCount, 0);
  EXPECT_EQ(Preferences::GetInt("RatePopup_IsShown"), 0) << "a later calendar asks instead";
}

TEST_F(EntryChainFixture, AWinStreakRankRequestThatCannotGoClosesItsLoadingPopup) {
  auto& state = *PlayerDataManager::state;
  state.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>();
  state.winningEventData->user_win_streak.emplace();
  driver.SetOnline(false);
  driver.Step(2);
  Lobby().ShowWinningRankContinueOpen();
  driver.Step(2);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);
  driver.SetOnline(true);
}

TEST_F(EntryChainFixture, ALeagueResultThatCannotBeFetchedOrIsNotSettledWaitsAndShowsOnceTheServerHasIt) {
  constexpr std::string_view kPath = "league/getRewardUserList";
  // The player takes a seat in the running season, which the server keeps.
  std::optional<ResponsePacket_GetLeagueInfo> entered;
  NetworkRequest::RequestGetLeagueInfo([&](ResponsePacket_GetLeagueInfo reply) { entered = std::move(reply); },
                                       nullptr);
  driver.WaitUntil([&] { return entered.has_value(); }, 10);
  ASSERT_TRUE(entered->league_info && entered->user_league) << "no league season runs at the test's clock";
  // The device reads the season as over before the server has ended it, as it does for the hour after a daylight
  // change.
  auto& ranked = *PlayerDataManager::rankedEvents;
  ranked.leagueEventData =
      std::make_shared<PlayerEvent::LeagueEventData>(entered->league_info->id, entered->user_league->group_id, 11, 1, 0,
                                                     1, entered->league_info->start_datetime, "2020-01-08 00:00:00");
  {
    const OutOfService down(kPath);
    // While the ended season's time reads 0 the league button asks for its result every frame.
    for (int frame = 0; frame < 3 * 60; ++frame) {
      Lobby().CheckAnyLeagueReward();
      driver.Step();
    }
    EXPECT_EQ(Backend::RefusedCount(kPath), 1);
    EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);
  }
  // The server answers with no rows while its season runs: nothing to show or claim, and the result is kept.
  driver.Wait(30);
  Lobby().CheckAnyLeagueReward();
  driver.Wait(3);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr) << "an unsettled season shows no empty result";
  ASSERT_TRUE(ranked.RewardAbleLeagueEventData);
  EXPECT_TRUE(ranked.leagueEventData);
  // Once the server has ended the season, the next try after the wait shows the player's final rank.
  // The season's end as the server wrote it, in this device's wall-clock time, which the test keeps at UTC.
  const std::optional<DateTime> seasonEnd = DateTime::Parse(entered->league_info->end_datetime);
  ASSERT_TRUE(seasonEnd);
  driver.MoveClock(*seasonEnd - Clock::UtcNow() + TimeSpan::FromMinutes(1));
  driver.Wait(30);
  Lobby().CheckAnyLeagueReward();
  // The new day's popups go first; the result waits until the lobby is clear of them.
  for (int tries = 0; tries < 20 && PopupManager::Instance().GetCurrentPopupType() != E_Popup::PopupLeagueRank;
       ++tries) {
    driver.Wait(1.2f);
    Popup* shown = PopupManager::Instance().GetCurrentPopup();
    if (shown && shown->type != E_Popup::PopupLeagueRank && Platform::EventSystem::IsEnabled()) TakeOrClose(*shown);
  }
  ASSERT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupLeagueRank);
  auto& result = dynamic_cast<PopupLeagueRank&>(*PopupManager::Instance().GetCurrentPopup());
  EXPECT_TRUE(result.isContentsEnd);
  EXPECT_GE(result.myRankIdx, 1);
}

TEST_F(EntryChainFixture, TheLeaguesResultAndTheDaysCalendarAtTheMonthsTurnShowOneAfterTheOther) {
  const auto [order, together] = MonthsTurn([this](Popup& calendar) { TakeOrClose(calendar); });
  EXPECT_EQ(std::ranges::count(order, "PopupDailyEvent"), 1) << fmt::format("{}", fmt::join(order, " "));
  EXPECT_EQ(std::ranges::count(order, "PopupLeagueRank"), 1) << fmt::format("{}", fmt::join(order, " "));
  EXPECT_EQ(together, 0) << fmt::format("{}", fmt::join(order, " "));
}

TEST_F(EntryChainFixture, ACalendarPutAwayUnclaimedLetsTheChainGoOnToItsEndAndTheLeaguesResultShow) {
  const auto [order, together] = MonthsTurn([this](Popup& calendar) {
    driver.PressBack();
    driver.WaitUntil([&calendar] { return PopupManager::Instance().GetCurrentPopup() != &calendar; }, 5);
  });
  EXPECT_EQ(std::ranges::count(order, "PopupDailyEvent"), 1) << fmt::format("{}", fmt::join(order, " "));
  EXPECT_EQ(std::ranges::count(order, "PopupLeagueRank"), 1) << fmt::format("{}", fmt::join(order, " "));
  EXPECT_EQ(together, 0) << fmt::format("{}", fmt::join(order, " "));
  // Not stamped: the day is still there to claim.
  EXPECT_TRUE(Attendance::FindDueRegular());
}

}  // namespace
