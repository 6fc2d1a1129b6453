/*
 * Plays small fixed boards on BoardFixture and checks when a hint appears and which moves the
 * search finds. The timing tests start a board with hints on and read the sideways shift of one
 * piece's view, while the search tests ask GetHintList directly and need no waiting. Cells are
 * given as (x, y), with y = 0 for the bottom row, the last string of a Rows.
 */
#include "Pebblegrid_InGame/assist/HintAssistant.h"

#include <set>

#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Time.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

/// The only move takes the red piece at (3, 0) to the left.
const Rows kOneMove{"R R B R Y"};

class HintAssistantTest : public BoardFixture {
protected:
  /// How far the view of the piece with the move has been nudged.
  float Nudge() const { return Cell({3, 0}).Blocks.Top()->resourceObject->GetNode().LocalPosition().x; }
  // Gives -1 when no nudge comes within the limit of 20. A view that is already shifted ends the
  // wait at once, so an earlier nudge has to pass first.
  float SecondsUntilNudge() {
    const double start = Time::Now();
    return StepUntil([&] { return Nudge() < -0.01f; }, 20) ? static_cast<float>(Time::Now() - start) : -1;
  }
};

TEST_F(HintAssistantTest, AHintComesAfterFourIdleSecondsAndACrushEndsIt) {
  Start({.rows = kOneMove, .hints = true});
  EXPECT_NEAR(SecondsUntilNudge(), 4, 0.1f);
  // The second nudge comes 2.1 + 3.9 = 6 seconds after the first. Without this wait the next call
  // would still see the first one and return about 0.
  StepSeconds(2.1f);
  EXPECT_NEAR(SecondsUntilNudge(), 3.9f, 0.1f);

  // The yellow piece has no part in the move, yet its going ends the hint and starts the count
  // from 0.
  Cell({4, 0}).Blocks.Top()->Delete(false);
  StepFrames();
  EXPECT_EQ(Nudge(), 0);
  EXPECT_NEAR(SecondsUntilNudge(), 4, 0.1f);
}

TEST_F(HintAssistantTest, TimeDoesNotCountWhileHintsAreSuspended) {
  const std::pair<const char*, std::function<void(bool)>> suspensions[] = {
      {"setting", [this](bool on) { Game().hintAssistant->isHintOn = !on; }},
      {"pause", [this](bool on) { Game().SetState(on ? GameState::Pause : GameState::Play); }},
      {"scene load", [](bool on) { *SceneControlManager::isLoadingScene = on; }},
  };
  for (const auto& [name, suspend] : suspensions) {
    SCOPED_TRACE(name);
    Start({.rows = kOneMove, .hints = true});
    suspend(true);
    // Five seconds exceed the idle time: had they counted, the nudge would come right after the
    // suspension and not a full 4 seconds later.
    StepSeconds(5);
    suspend(false);
    EXPECT_NEAR(SecondsUntilNudge(), 4, 0.1f);
  }
}

TEST_F(HintAssistantTest, TheSearchWaitsForTheInputToBeUnlocked) {
  Start({.rows = kOneMove, .hints = true});
  Board().isInputLock = true;
  EXPECT_EQ(SecondsUntilNudge(), -1);
  Board().isInputLock = false;
  // Unlike a suspension, the lock lets the idle time run on, so the nudge follows at once.
  EXPECT_NEAR(SecondsUntilNudge(), 0, 0.1f);
}

TEST_F(HintAssistantTest, BigMatchesAreShownAloneAndBestFirst) {
  Start({.rows = {"Y G P G # Y P R G Y",  //
                  "G P G G # R R B R R"}});
  HintList list = Game().hintAssistant->GetHintList();
  EXPECT_GT(list.hints.size(), list.specialHints.size());

  const Hint five = list.Get().value();
  EXPECT_EQ(five.match->blockID, "S4");
  EXPECT_EQ(five.fromSlot->index, Vec2i(7, 1));
  EXPECT_EQ(five.toSlot->index, Vec2i(7, 0));
  for (const BlockObject* piece : five.match->targetBlocks) EXPECT_EQ(piece->info->Parameter(), "R");

  std::vector<std::string> next;
  // Get has given S4 once already, so its second S4 shows that the list starts over after three
  // big matches. Plain threes, such as the G from (2, 0) to (2, 1), are in hints but do not come
  // up.
  for (int i = 0; i < 3; ++i) next.push_back(list.Get()->match->blockID);
  EXPECT_EQ(next, (std::vector<std::string>{"S1", "S2", "S4"}));
}

TEST_F(HintAssistantTest, AMoveMakesALineOrASquareThroughTheCellThePieceEntersAndABentGroupIsNone) {
  // From x, y to x, y.
  using Move = std::array<int, 4>;
  const struct {
    const char* name;
    Rows rows;
    std::set<Move> moves;
  } boards[] = {
      // The red from (0, 1) into (1, 1) would join a bent group of four: no line, and the square lacks its cell.
      {"a square and a line", {"R B R", "R R Y"}, {{2, 1, 1, 1}, {1, 0, 1, 1}, {2, 1, 2, 0}}},
      {"the end of a line", {"R B R R"}, {{0, 0, 1, 0}}},
      {"the middle of a line", {"Y R Y", "R B R"}, {{1, 1, 1, 0}}},
  };
  for (const auto& board : boards) {
    SCOPED_TRACE(board.name);
    Start({.rows = board.rows});
    std::set<Move> moves;
    for (const Hint& hint : Game().hintAssistant->GetHintList().hints)
      moves.insert({hint.fromSlot->index.x, hint.fromSlot->index.y, hint.toSlot->index.x, hint.toSlot->index.y});
    EXPECT_EQ(moves, board.moves);
  }
}

TEST_F(HintAssistantTest, TheSearchLeavesOutCellsThatAreNotAtRestAndSeesThemAgainOnceTheyAre) {
  const std::pair<const char*, std::function<void(bool)>> unrests[] = {
      {"a locked cell",
       [this](bool on) {
         Cell({1, 0}).SetState(on ? SlotObject::SlotState::Transform : SlotObject::SlotState::Normal);
       }},
      {"a falling piece",
       [this](bool on) { Cell({0, 0}).Blocks.Top()->SetState(on ? BlockState::Drop : BlockState::Normal); }},
  };
  // Each unrest takes away one of the two reds that stand beside (2, 0), so the move would line up
  // only two.
  for (const auto& [name, unrest] : unrests) {
    SCOPED_TRACE(name);
    Start({.rows = kOneMove});
    unrest(true);
    EXPECT_TRUE(Game().hintAssistant->GetHintList().hints.empty());
    unrest(false);
    const HintList list = Game().hintAssistant->GetHintList();
    ASSERT_EQ(list.hints.size(), 1u);
    EXPECT_EQ(list.hints[0].fromSlot->index, Vec2i(3, 0));
    EXPECT_EQ(list.hints[0].toSlot->index, Vec2i(2, 0));
  }
}

}  // namespace
}  // namespace Pebblegrid
