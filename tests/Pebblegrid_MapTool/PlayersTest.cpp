/*
 * Lets the automatic players loose on prepared boards and checks whole games, single choices and
 * time limits. The fixed board rows leave one clear move, so the expected choice can be read from
 * them.
 */
#include "Pebblegrid_MapTool/tester/Players.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Platform/scene/Node.h"
#include "main/ExpectedLog.h"
#include "support/board/BoardFixture.h"
#include "support/platform/Frames.h"
#include "support/tester/AutoPlay.h"

namespace Pebblegrid {
namespace {

using Players = BoardFixture;
using Outcome = PlayResult::Outcome;

TEST_F(Players, EachPlaysThroughATutorialToTheEndAndTheSameEveryTime) {
  Rows rows = TestLevel::RandomRows(6, 6);
  // With the last row as y = 0, this is y = 3 and the next is y = 2. The tutorial's move of the
  // red at (3, 3) to (3, 2) lines up three reds there.
  rows[2] = "? ? G R Y ?";
  rows[3] = "? ? R B R G";
  const GameJsonData record =
      TestLevel{.rows = rows, .goals = "N:R:9", .moves = 8, .spawns = "R G B Y P", .tutorials = "3,3:3,2-3,3-D/-0,0-X"}
          .ToRecord();
  for (const auto& [player, name] : kEnumMembers<Player>) {
    const PlayResult result = AutoPlay(record, 3, player);
    EXPECT_NE(result.outcome, Outcome::Hang) << name;
    EXPECT_LT(result.movesLeft, 8) << name;
    EXPECT_EQ(AutoPlay(record, 3, player), result) << name;
  }
}

TEST_F(Players, TheSmartOneMovesARocketIntoTheRowOfItsGoal) {
  Start({.rows = {"O1:1 G B O1:1", "Y P S1:H G", "G B Y P"}, .goals = "O1::2"});
  Settle();
  const AITesterBase::Choice smart = SmartAITester::GetValuableSlots();
  EXPECT_EQ(smart.from, &Cell({2, 1}));
  EXPECT_EQ(smart.to, &Cell({2, 2}));

  const AITesterBase::Choice plain = DefaultAITester::Choose();
  EXPECT_EQ(plain.from, &Cell({2, 1}));
  // The plain player picks the same piece but names no cell to move it to.
  EXPECT_EQ(plain.to, nullptr);
}

TEST_F(Players, TimeOutWithoutAMoveAndOnALevelThatNeverStops) {
  struct Run final : AITestRun {
    void LevelEnd() override { ADD_FAILURE(); }
    void Loop() override { ADD_FAILURE(); }
    void Stop() override { isStopped = true; }
    bool isStopped = false;
  };
  AITesterBase& player = Node::Create("Player").Add<SmartAITester>();
  player.inputMaxTime = 2;
  player.totalMaxPlayTime = 4;
  for (const auto& [state, limit] : {std::pair{GameState::Play, "inputTime"}, {GameState::Pause, "playTime"}}) {
    const ExpectedLog timeOut(fmt::format("Time Out. {}", limit));
    Start({.rows = {"R G B"}});
    Game().SetState(state);
    Run run;
    player.Play(run);
    // Five seconds outlast both limits, 2 s for input in Play and 4 s for the whole game in Pause.
    EXPECT_TRUE(StepUntil([&] { return run.isStopped; }, 5));
  }
}

}  // namespace
}  // namespace Pebblegrid
