/*
 * Drives the two ways in which PlayerDataManager and TickTimeManager call back their listeners: a
 * bus with a handler list for each kind of change, and a tick that runs once a second. Plain
 * function handlers leave their traces in Calls() or `ticks`, and Counter stands in for a listener
 * with a lifetime. Further tests cover level clears, episode bounds, nicknames and rewarded ads.
 * Handlers and records live in static managers, so the order of adding, removing and playing
 * decides what each expectation sees.
 */
#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/TickTimeManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

using namespace Platform;
using testing::ElementsAre;
using Type = PlayerDataManager::EventType;

namespace {

// Plain function handlers carry no state of their own, so they share this list. SetUp empties it
// before each test.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
void First() { Calls().push_back("first"); }
void Second() { Calls().push_back("second"); }
void Throws() { throw std::runtime_error("a faulty counter"); }

/// A screen that listens while it exists.
class Counter : public Object {
public:
  void Refresh() { ++refreshes; }
  int refreshes = 0;
};

class PlayerDataEventsTest : public testing::Test {
protected:
  void SetUp() override { Calls().clear(); }

  // Takes the record by value and moves it into the manager, so a caller's own variable does not
  // follow later changes. Read results through the manager.
  static void Install(UserData record = {}) {
    PlayerDataManager::state->userData = std::make_shared<UserData>(std::move(record));
  }
};

TEST_F(PlayerDataEventsTest, TheBusCallsAKindsHandlersInOrderAndEveryKindInTurn) {
  PlayerDataManager::PlayEvent(Type::CoinChanged);
  // Removing from a kind that has no handlers must do nothing.
  PlayerDataManager::RemoveEvent(Type::StarChanged, &First);
  EXPECT_TRUE(Calls().empty()) << "nobody listens yet";

  PlayerDataManager::AddEvent(Type::StarChanged, &Second);
  PlayerDataManager::AddEvent(Type::CoinChanged, &First);
  PlayerDataManager::AddEvent(Type::CoinChanged, &Second);
  PlayerDataManager::AddEvent(Type::CoinChanged, &First);
  PlayerDataManager::PlayEvent(Type::CoinChanged);
  EXPECT_THAT(Calls(), ElementsAre("first", "second", "first")) << "a handler added twice runs twice";

  Calls().clear();
  // The coin handlers were first, second, first. Taking away the latest `First` leaves first,
  // second, and the star kind then adds its own second, although it was subscribed before them.
  PlayerDataManager::RemoveEvent(Type::CoinChanged, &First);
  PlayerDataManager::PlayAllEvent();
  EXPECT_THAT(Calls(), ElementsAre("first", "second", "second")) << "removing takes away one addition";
}

TEST_F(PlayerDataEventsTest, AScreensHandlerEndsWithTheScreenAndAFaultyOneStopsNoOther) {
  auto counter = std::make_unique<Counter>();
  // Added ahead of the other two, so they are reached only if the bus goes on after the exception.
  PlayerDataManager::AddEvent(Type::LevelChanged, &Throws);
  PlayerDataManager::AddEvent(Type::LevelChanged, counter.get(), &Counter::Refresh);
  PlayerDataManager::AddEvent(Type::LevelChanged, &First);
  {
    const ExpectedLog fault("a faulty counter");
    PlayerDataManager::PlayEvent(Type::LevelChanged);
  }
  EXPECT_EQ(counter->refreshes, 1);
  EXPECT_THAT(Calls(), ElementsAre("first"));

  Counter other;
  PlayerDataManager::RemoveEvent(Type::LevelChanged, &Throws);
  // `other` was never added, so this removal finds no match and must leave the remaining handlers
  // working.
  PlayerDataManager::RemoveEvent(Type::LevelChanged, &other, &Counter::Refresh);
  // The screen goes away without removing its handler, so the bus itself has to notice that the
  // target is gone.
  counter.reset();
  PlayerDataManager::PlayEvent(Type::LevelChanged);
  EXPECT_THAT(Calls(), ElementsAre("first", "first")) << "a gone screen is not called, nor does it stop the others";
}

int ticks = 0;
void CountTick() { ++ticks; }

TEST_F(PlayerDataEventsTest, TheTickRunsAtOnceThenEverySecondAndOutlivesAFaultyHandler) {
  // SetUp clears Calls() but not this counter.
  ticks = 0;
  EXPECT_FALSE(TickTimeManager::isTimerStart());
  TickTimeManager::AddEvent(&CountTick);
  EXPECT_TRUE(TickTimeManager::isTimerStart());
  EXPECT_EQ(ticks, 1) << "the first handler runs inside the call";

  TickTimeManager::AddEvent(&First);
  // `First` was not called on being added either; it waits for the next second.
  EXPECT_EQ(ticks, 1) << "a second handler starts no second loop";
  EXPECT_TRUE(Calls().empty());

  TickTimeManager::AddEvent(&Throws);
  {
    const ExpectedLog fault("a faulty counter");
    StepSeconds(3);
    // The handler throws on each of the three ticks, so a fault does not unsubscribe it.
    EXPECT_EQ(fault.Count(), 3);
  }
  // One call on being added plus three timed ones makes 4. `First` missed the immediate call and
  // therefore has 3.
  EXPECT_EQ(ticks, 4) << "lives recovery goes on past a handler that throws";
  EXPECT_EQ(Calls().size(), 3U);

  TickTimeManager::RemoveEvent(&Throws);
  TickTimeManager::RemoveEvent(&CountTick);
  StepSeconds(1);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(Calls().size(), 4U) << "the tick keeps running for the others";
}

TEST_F(PlayerDataEventsTest, AClearMovesTheLevelOnButReplayingAnEarlierOneLowersNothing) {
  struct Case {
    int gid, cleared, expected;
  };
  // At level 20, clearing 12 leaves 20 and clearing 20 gives 21. The tries fall from 6 to 0 and
  // the run grows from 2 to 3 in both cases, so a replay counts for them too.
  for (const Case c : {Case{20, 12, 20}, Case{20, 20, 21}}) {
    UserData record;
    record.gid = c.gid;
    record.try_count = 6;
    record.success_count = 2;
    Install(record);
    // Made anew for each case and destroyed at its end, so the handler of the first case cannot
    // add to the second count.
    auto counter = std::make_unique<Counter>();
    PlayerDataManager::AddEvent(Type::LevelChanged, counter.get(), &Counter::Refresh);
    PlayerDataManager::LevelClear(c.cleared);
    EXPECT_EQ(PlayerDataManager::Level(), c.expected) << c.cleared;
    EXPECT_EQ(PlayerDataManager::LevelTryCount(), 0);
    EXPECT_EQ(PlayerDataManager::LevelSuccessCount(), 3);
    EXPECT_EQ(PlayerDataManager::LeagueLevel(), 1) << "outside the league its track stays";
    EXPECT_EQ(counter->refreshes, 1) << "the level counts as changed either way";
  }
}

TEST_F(PlayerDataEventsTest, TheEpisodeIsAtLeastOneAndNamesAreNeverChosenWhilePlayer) {
  // Must come before Install, since these two calls are to answer without a live record.
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 1) << "no record yet";
  EXPECT_EQ(PlayerDataManager::UserID(), 0);
  Install();
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 1);
  EXPECT_EQ(PlayerDataManager::state->userData->episode_id, 1) << "the raised value is kept";
  // The design data's version row names the last episode there is.
  SpecDataManager::Instance().specData.mobile_version = std::vector{SpecMobileVersion{.id = 1, .max_episode = 13}};
  PlayerDataManager::state->userData->episode_id = 20;
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 13);
  EXPECT_EQ(PlayerDataManager::state->userData->episode_id, 20) << "a later episode is kept for a later build";

  // The name that counts as chosen comes last because the check after the loop still reads it.
  for (const auto& [name, isNeverChanged] :
       std::vector<std::pair<std::string, bool>>{{"Player", true}, {"", true}, {"Wren", false}}) {
    PlayerDataManager::UserNicknameChangeTemporary(name);
    EXPECT_EQ(PlayerDataManager::IsUserNeverChangedNickname(), isNeverChanged) << name;
  }
  EXPECT_EQ(PlayerDataManager::FacebookUserName(), "Wren") << "without a stored social name, the nickname";
}

TEST_F(PlayerDataEventsTest, TheRewardedAdsAreOfferedToTheTiersThatTheOptionsAllow) {
  SpecDataManager& spec = SpecDataManager::Instance();
  SpecOptionData continueTiers;
  continueTiers.option_id = "CONTINUE_AD_WATCHABLE_PU_TIER";
  continueTiers.option_value = "5";
  spec.specData.option = std::vector{continueTiers};
  // Options are looked up through an index, which has to be rebuilt after the rows are replaced.
  spec.RebuildOptionIndex();
  // The option value works as a bit mask over the tiers: 5 is binary 101, so bits 0 and 2 admit
  // tiers 0 and 2 and shut out 1 and 3.
  for (const auto& [tier, inContinue, inFail] : std::vector<std::tuple<int, bool, bool>>{
           {0, true, true}, {1, false, false}, {2, true, false}, {3, false, false}}) {
    PlayerDataManager::state->user_pu_tier = tier;
    EXPECT_EQ(PlayerDataManager::IsAdWatchableInContinue(), inContinue) << tier;
    EXPECT_EQ(PlayerDataManager::IsAdWatchableInFail(), inFail) << tier << ": without a row, only tier 0";
  }
}

}  // namespace
