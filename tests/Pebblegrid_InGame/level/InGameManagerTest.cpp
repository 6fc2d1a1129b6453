/*
 * Plays whole levels through InGameManager and checks how they end: won, lost, continued, out of
 * time or never at rest. The fixture has the scene build a manager that writes down its ending
 * hooks, so a test can tell how often and in which order they ran. Most tests use one small board
 * on which the same swap matches twice, first reds and then blues, so the goal's colour and the
 * number of moves decide the outcome. Others check that a new play takes nothing over from the
 * last, and that a weaker camera shake does not replace a stronger one.
 */
#include "Platform/animation/Animator.h"
#include "Platform/core/Event.h"
#include "Platform/core/Log.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

using Texts = std::vector<std::string>;

/// Swapping (1, 1) down matches three reds, and then (1, 1) down again three blues.
const Rows kTwoMoves{"Y B Y",  //
                     "B R B",  //
                     "R G R"};

// Keeps each call of the two hooks, so an ending that is reported twice shows up as an extra
// entry.
class RecordingManager : public InGameManager {
public:
  Texts endings;

private:
  void OnGameClear() override { endings.push_back("won"); }
  void OnGameOver() override { endings.push_back("lost"); }
};

class InGameManagerTest : public BoardFixture {
protected:
  // Set in the constructor, which gtest runs before SetUp and the test body. The unchecked cast in
  // Endings relies on the game being of this type.
  InGameManagerTest() { scene.manager = BoardScene::Make<RecordingManager>; }

  const Texts& Endings() const { return static_cast<RecordingManager&>(Game()).endings; }
  // Settling between moves matters: once the reds are gone, the lower rows read Y B Y over B G B,
  // and only then does the same swap line up three blues.
  void MakeMove() {
    Swap({1, 1}, {1, 0});
    Settle();
  }
};

TEST_F(InGameManagerTest, TheLastMoveIsAnnouncedInOrderAndLosesTheLevel) {
  Start({.rows = kTwoMoves, .goals = "N:R:4", .moves = 1});
  Texts told;
  const auto tell = [&](std::string_view what) {
    // Reads as state, moves left and moves made, so "Play 1/0" is one left and none made.
    told.push_back(fmt::format("{} {} {}/{}", what, EnumName(Game().state), MovesLeft(), Game().move.Total));
  };
  for (const char* name : {"MoveStart", "ReduceMoves"})
    Game().AddCustomEvent(name, [&tell, name](const std::string&) { tell(name); });
  Game().AddEvent(EventType::Swap, [&](const EventInfo&) { tell("Swap"); });
  MakeMove();

  // The move takes 3 of the 4 reds. MoveStart still sees the old numbers, but by ReduceMoves the
  // move is counted and the level already lost.
  EXPECT_EQ(told, (Texts{"MoveStart Play 1/0", "ReduceMoves Fail 0/1", "Swap Fail 0/1"}));
  EXPECT_EQ(Endings(), Texts{"lost"});
  EXPECT_TRUE(Board().isInputLock);
}

TEST_F(InGameManagerTest, TheLastMoveCanStillWinAndTheLevelWaitsForItsFlights) {
  Start({.rows = kTwoMoves, .goals = "N:R:3", .moves = 1});
  Swap({1, 1}, {1, 0});
  // Stepped by hand instead of through MakeMove, whose Settle could run past the moment between
  // Success and Stop.
  ASSERT_TRUE(StepUntil([&] { return Game().state == GameState::Success; }));
  ASSERT_TRUE(StepUntil([&] { return Game().state == GameState::Stop; }));
  EXPECT_EQ(Game().GetCollectAnimationCount("NR"), 0);
  // The ending hook may come later than the Stop state, so it gets time before it is checked.
  StepSeconds(2);
  EXPECT_EQ(Endings(), Texts{"won"});
}

TEST_F(InGameManagerTest, ALostLevelCanBeContinuedAndWon) {
  Start({.rows = kTwoMoves, .goals = "N:B:3", .moves = 1});
  MakeMove();
  // The moves are handed out before the state returns to Play, so play resumes with some in hand.
  // The next one takes the blues, wins and leaves 4.
  Game().move.SetCount(5);
  Game().SetState(GameState::Play);
  MakeMove();
  EXPECT_EQ(Endings(), (Texts{"lost", "won"}));
  EXPECT_EQ(MovesLeft(), 4);
}

TEST_F(InGameManagerTest, OnlyAMoveLimitEndsALevelForLackOfMoves) {
  // Without a limit the one move is never used up; against the clock the count runs on from 1 to
  // -1, and the level still goes on.
  for (const auto& [mode, left] : {std::pair(GameMode::NoLimit, 1), std::pair(GameMode::TimeLimit, -1)}) {
    Start({.rows = kTwoMoves, .moves = 1, .mode = mode});
    MakeMove();
    MakeMove();
    EXPECT_EQ(Game().state, GameState::Play);
    EXPECT_EQ(Game().move.Total, 2);
    EXPECT_EQ(MovesLeft(), left);
  }
}

TEST_F(InGameManagerTest, ABoardThatNeverComesToRestLosesTheLevelWithAWarning) {
  // Every red that falls in completes a line, for ever.
  Start({.rows = {"?", "?", "?", "?"}, .goals = "N:G:1", .spawns = "R"});
  Texts warnings;
  const Log::Listener listener([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  ASSERT_TRUE(StepUntil([&] { return Game().state == GameState::Stop; }, 120));
  // Separates this loss from running out of moves, as no move is made here.
  EXPECT_EQ(Game().deadEnd, DeadEnd::Unsettled);
  EXPECT_EQ(Endings(), Texts{"lost"});
  EXPECT_EQ(warnings, Texts{"Level 0 ends as lost: its board does not come to rest"});

  // A continue gives the play another chance.
  Game().SetState(GameState::Play);
  EXPECT_EQ(Game().deadEnd, DeadEnd::None);
}

TEST_F(InGameManagerTest, ATimedLevelIsLostAfterFiftyNineSeconds) {
  Start({.rows = kTwoMoves, .mode = GameMode::TimeLimit});
  EXPECT_EQ(Game().time.Value(), 60);
  StepSeconds(58.9f);
  // After 58.9 seconds 59 are already gone, which fits a clock that takes its first second off at
  // once. The next step crosses 59 seconds and brings it to zero.
  EXPECT_EQ(Game().time.Value(), 1);
  StepSeconds(0.2f);
  EXPECT_EQ(Game().state, GameState::Fail);
  Settle();
  EXPECT_EQ(Endings(), Texts{"lost"});
}

TEST_F(InGameManagerTest, NothingOfAnEarlierPlayReachesTheNextOne) {
  // Each entry leaves the first play in the middle of something that would change the second if it
  // carried on.
  const std::pair<const char*, Action> leftovers[] = {
      {"its clock", [] { StepSeconds(0.5f); }},
      {"its ending", [this] { Game().SetState(GameState::Fail); }},
      {"a swap", [this] { Swap({1, 1}, {1, 0}); }},
      {"a match",
       [this] {
         Swap({1, 1}, {1, 0});
         StepSeconds(0.2f);
       }},
  };
  for (const auto& [name, leave] : leftovers) {
    SCOPED_TRACE(name);
    const TestLevel level{.rows = kTwoMoves, .goals = "N:R:3", .mode = GameMode::TimeLimit};
    Start(level);
    leave();
    Start(level);
    // Three ticks fit in here, so the clock reads 57. Half a second carried over from the first
    // play would add a fourth.
    StepSeconds(2.9f);

    EXPECT_EQ(Game().state, GameState::Play);
    EXPECT_EQ(Game().time.Value(), 57);
    EXPECT_EQ(Game().move.Total, 0);
    EXPECT_EQ(Goal("NR"), 3);
    EXPECT_EQ(Text(), kTwoMoves);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(InGameManagerTest, AFaultyLevelLeavesTheRunningOneAlone) {
  Start({.rows = kTwoMoves, .goals = "N:R:3"});
  EXPECT_THROW(Start({.rows = {"R Nonsense"}}), FormatError);
  // The three reds on the old board still meet its goal, so the failed Start has replaced neither
  // board nor goals.
  MakeMove();
  EXPECT_EQ(Endings(), Texts{"won"});
}

TEST_F(InGameManagerTest, AWeakShakeDoesNotSoftenOneThatIsPlaying) {
  Start({.rows = kTwoMoves});
  // Returns the power the animator holds after the call, which is not always the one asked for.
  const auto shake = [&](float power) {
    Game().CameraShake(power);
    return Game().cameraShaker->GetFloat("ShakePower");
  };
  EXPECT_EQ(shake(0.8f), 0.8f);
  StepFrames(2);
  EXPECT_EQ(shake(0.3f), 0.8f);
  StepSeconds(3);
  // The first shake is over after three seconds, so a weak one takes effect again.
  EXPECT_EQ(shake(0.3f), 0.3f);
  // Many in one moment, as a blast's bombs: the hardest holds.
  EXPECT_EQ(shake(5), 1);
  EXPECT_EQ(shake(0.5f), 1);
  EXPECT_TRUE(Game().cameraShaker->IsInState("Shake"));
}

}  // namespace
}  // namespace Pebblegrid
