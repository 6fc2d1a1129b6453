/*
 * Covers single special pieces: the matches that create them, the triggers that set them off and
 * the rules for when their effect starts. Tests go through the fixture's taps, swaps and hits, or
 * call OnCrush with a hand-built request where the source of the hit matters. Working() lists the
 * running activations, so a check made right after a request tells an immediate start from a
 * delayed one. Settling then shows that cells are unlocked, goals counted and nothing is left
 * running.
 */
#include "Pebblegrid_InGame/specials/SpecialBlock.h"

#include "Pebblegrid_InGame/specials/BlastFixture.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Time.h"

namespace Pebblegrid {
namespace {

using Specials = BlastFixture;
using testing::ElementsAre;

TEST_F(Specials, LargeMatchesMergeIntoThem) {
  // The new special appears in the cell where the swap ends. Four in a row give a rocket and a
  // square gives a missile. A row of four crossed by a column of three gives a bomb, not a rocket,
  // and five in a row give a rainbow ball.
  const struct {
    Rows before;
    Vec2i from, to;
    Rows after;
  } cases[] = {
      {{"xRxx", "RxRR"}, {1, 1}, {1, 0}, {"xxxx", ".|.."}},
      {{"RRx", "RxR"}, {2, 0}, {1, 0}, {"..x", ".mx"}},
      {{"xRxx", "xRxx", "RxRR", "xRxx"}, {1, 0}, {1, 1}, {"x.xx", "x.xx", ".b..", "xxxx"}},
      {{"xxRxx", "RRxRR"}, {2, 1}, {2, 0}, {"xxxxx", "..*.."}},
  };
  for (const auto& test : cases) {
    Lay(test.before);
    Swap(test.from, test.to);
    Settle();
    EXPECT_EQ(Letters(), test.after);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(Specials, EachFiresOnATapASwapAndAHitAndCountsForItsGoal) {
  const std::pair<char, Activates> kinds[] = {{'-', Activates::Special_4x1H},
                                              {'|', Activates::Special_4x1V},
                                              {'m', Activates::Special_2x2},
                                              {'b', Activates::Special_3x3},
                                              {'*', Activates::Special_5x1}};
  // The number is the count of moves spent. Taps and swaps, even a swap into the empty cell 1,
  // cost one; a hit from outside costs none.
  const std::pair<std::function<void()>, int> triggers[] = {
      {[&] { Tap({0, 0}); }, 1}, {[&] { Swap({0, 0}, {1, 0}); }, 1}, {[&] { Hit({0, 0}); }, 0}};
  for (const auto& [letter, activation] : kinds) {
    for (const auto& [trigger, movesSpent] : triggers) {
      SCOPED_TRACE(letter);
      Lay({letter + std::string(".xxRG")}, "S1:H:5,S2::5,S3::5,S4::5");
      // The key has to be read before the trigger, because the piece leaves the board when it
      // fires.
      const std::string collectKey = PieceAt({0, 0})->CollectKey();
      trigger();
      EXPECT_TRUE(StepUntil([&] { return std::ranges::count(Working(), activation) == 1; }, 1));
      Settle();
      EXPECT_TRUE(Board().GetSpecialBlocks().empty());
      EXPECT_EQ(Goal(collectKey), 4);
      EXPECT_EQ(MovesLeft(), 99 - movesSpent);
      EXPECT_TRUE(IsSettledAndClean());
    }
  }
}

TEST_F(Specials, ARocketWithoutADirectionDrawsOne) {
  OrderedSet<std::string> drawn;
  for (int i = 0; i < 20; ++i) drawn.insert(BlockKey("S1").GetNewBlock()->Parameter());
  EXPECT_THAT(drawn.Members(), testing::UnorderedElementsAre("H", "V"));
  EXPECT_FALSE(BlockKey("S1:H").GetNewBlock()->IsEqualBlock(BlockKey("S1:V").GetNewBlock()));
}

TEST_F(Specials, ARocketHoldsItsCellUntilItsSweepEndsOrItIsRemoved) {
  Lay({"Rxxxxx", "-xxxxx"});
  Hit({0, 0});
  StepSeconds(0.15f);
  EXPECT_TRUE(Cell({0, 0}).IsLocked());
  // The rocket's sweep is still running and holds the cell locked. Deleting the piece must release
  // that lock, or the red piece above could never fall and the board would not settle clean.
  Cell({0, 0}).Blocks[Layer::Block]->Delete(false);
  Settle();
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Specials, OnlyItsOwnKindDelaysABomb) {
  Lay({"b#b"});
  // A hit by another bomb (S3) does not start the blast at once, whereas one by a missile (S2)
  // does. After 0.11 seconds the delayed bomb has joined in, so the delay is short and nothing is
  // lost.
  Cell({0, 0}).info->OnCrush({.block = BlockKey("S3").GetNewBlock(), .specialCrush = true});
  EXPECT_THAT(Working(), testing::IsEmpty());
  Cell({2, 0}).info->OnCrush({.block = BlockKey("S2").GetNewBlock(), .specialCrush = true});
  EXPECT_THAT(Working(), ElementsAre(Activates::Special_3x3));
  StepSeconds(0.11f);
  EXPECT_THAT(Working(), ElementsAre(Activates::Special_3x3, Activates::Special_3x3));
}

TEST_F(Specials, ABombHitWithAHeldRequestLeavesAtOnceAndOpensItsBlastWhenFired) {
  Lay({"bxbxb"});
  // This very object is the key to the hold. The request used on cell 4 has the same contents but
  // is another object, so its bomb fires at once.
  const CrushInfo held{.specialCrush = true};
  std::vector<SpecialBlock::HeldFire> fires;
  {
    const SpecialBlock::FireHold hold(held, fires);
    // The hits go to cell 2 before cell 0, and the held fires must keep that order. All three
    // bombs leave the board immediately, whether or not their blast is held.
    Cell({2, 0}).info->OnCrush(held);
    Cell({4, 0}).info->OnCrush({.specialCrush = true});
    Cell({0, 0}).info->OnCrush(held);
  }
  EXPECT_EQ(Letters(), Rows{".x.x."});
  EXPECT_THAT(Working(), ElementsAre(Activates::Special_3x3));
  ASSERT_EQ(fires.size(), 2u);
  EXPECT_EQ(fires[0].pos, Vec2i(2, 0));
  EXPECT_EQ(fires[1].pos, Vec2i(0, 0));
  // Calling a held fire opens its blast, so the two join the one that is already running.
  for (const SpecialBlock::HeldFire& fire : fires) fire();
  EXPECT_EQ(Working().size(), 3u);
  Settle();
  EXPECT_EQ(Letters(), Rows{"....."});
  EXPECT_TRUE(IsSettledAndClean());

  // Once the hold is over, the same request sets a bomb off as ever.
  Lay({"b"});
  Cell({0, 0}).info->OnCrush(held);
  EXPECT_THAT(Working(), ElementsAre(Activates::Special_3x3));
}

TEST_F(Specials, AMissileSetOffByARainbowBallSparesItsNeighbours) {
  Lay({"xmx"});
  Cell({1, 0}).info->OnCrush({.block = BlockKey("S4").GetNewBlock(), .specialCrush = true});
  EXPECT_THAT(Working(), ElementsAre(Activates::Special_2x2));
}

TEST_F(Specials, TwoRainbowBallsWithNoColourLeftWaitToBeSwapped) {
  // Two adjacent balls are a pair to be swapped, and with no coloured piece to clear, a tap on one
  // neither fires it nor costs a move. The ball in cell 3 has no such partner, so a tap sets it
  // off even here.
  Lay({"**x*"});
  Tap({1, 0});
  Settle();
  EXPECT_EQ(MovesLeft(), 99);
  Tap({3, 0});
  Settle();
  EXPECT_EQ(Letters(), Rows{"**x."});
}

TEST_F(Specials, ARainbowBallHitsTheFloorBeneathItself) {
  Start({.rows = {"Q:floor2|S4 R R G"}});
  Tap({0, 0});
  Settle();
  EXPECT_EQ(Text(), Rows{"Q:floor . . G"});
}

TEST_F(Specials, ARainbowBallThatIsHitWaitsForTheBoardButNotForEver) {
  // Measures game time from the hit on the ball until the red piece's cell is locked, which is the
  // first visible sign of the ball at work.
  const auto secondsUntilMarked = [&] {
    const double start = Time::Now();
    Hit({0, 0});
    EXPECT_TRUE(StepUntil([&] { return Cell({2, 0}).IsLocked(); }, 3));
    return Time::Now() - start;
  };
  Lay({"*xR"});
  EXPECT_NEAR(secondsUntilMarked(), 0.2, 0.1);

  // A locked cell under a spawner is a refill that stays due.
  Start({.rows = {"S4 . R"}, .spawns = "G B"});
  // The empty cell can never be filled while it is locked, so the board never comes to rest. The
  // ball then gives up waiting after about 1.6 seconds, against 0.2 on a quiet board.
  Cell({1, 0}).SetState(SlotObject::SlotState::Transform);
  EXPECT_NEAR(secondsUntilMarked(), 1.6, 0.2);
}

}  // namespace
}  // namespace Pebblegrid
