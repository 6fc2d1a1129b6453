/*
 * Checks which cells the boosters hit, what they lock meanwhile, and that they spend no move.
 * CreateBooster sets one going on a board from Lay or Start, and Settle lets it finish before the
 * result is read.
 */
#include "Pebblegrid_InGame/specials/BlastFixture.h"
#include "Pebblegrid_InGame/specials/Roller.h"

namespace Pebblegrid {
namespace {

using Boosters = BlastFixture;

TEST_F(Boosters, EachHitsItsCellsWithTheInputLockedAndSpendsNoMove) {
  const std::pair<BoosterType, Rows> cases[] = {
      {BoosterType::Hammer, {"2222", "2#x2", "22#2", "2222"}},
      {BoosterType::Darts, {"2222", "x#xx", "22#2", "2222"}},
      {BoosterType::Roller, {"22x2", "2#x2", "22#2", "22x2"}},
  };
  for (const auto& [type, after] : cases) {
    SCOPED_TRACE(EnumName(type));
    Lay({"2222", "2#22", "22#2", "2222"});
    // This cell is a hole, so the booster is refused and not counted as used: the count below is 1
    // after two calls.
    EXPECT_EQ(Board().CreateBooster({1, 2}, type), nullptr);
    EXPECT_FALSE(Board().CreateBooster({2, 2}, type)->IsActivateByButton());
    EXPECT_TRUE(Board().isInputLock);
    Settle();
    EXPECT_EQ(Letters(), after);
    EXPECT_EQ(MovesLeft(), 99);
    EXPECT_EQ(InGameManager::usedIngameBoosterCount->at(static_cast<size_t>(type)), 1);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(Boosters, DartsCarryAFloorToTheRightOnly) {
  Lay({"GBrGB"});
  Board().CreateBooster({4, 0}, BoosterType::Darts);
  Settle();
  // Though aimed at cell 4, the darts run from left to right: the floor met at cell 2 reaches 3
  // and 4, but not 0 and 1.
  EXPECT_EQ(Letters(), Rows{"..ppp"});
}

TEST_F(Boosters, NothingFallsIntoTheRollersColumnUntilItHasPassed) {
  Start({.rows = TestLevel::RandomRows(3, 6), .spawns = "R G B Y P"});
  const auto& roller = dynamic_cast<Roller&>(*Board().CreateBooster({1, 3}, BoosterType::Roller));
  // Six cells lie five delays apart from first to last, so the roller is only now at the bottom
  // and its column is still locked.
  StepSeconds(roller.delayTime + 5 * roller.effectDelay);
  EXPECT_TRUE(Cell({1, 0}).IsLocked());
  EXPECT_TRUE(Heard(EventType::Spawn).empty());
  Settle();
  EXPECT_GE(Heard(EventType::Spawn).size(), 6u);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Boosters, TheShufflerDealsAnew) {
  Start({.rows = TestLevel::RandomRows(6, 6), .spawns = "R G B Y P"});
  const Rows before = Text();
  EXPECT_TRUE(Board().CreateBooster({0, 0}, BoosterType::Shuffler)->IsActivateByButton());
  Settle();
  EXPECT_NE(Text(), before);
  EXPECT_EQ(Heard(EventType::Shuffle).size(), 1u);
  EXPECT_EQ(MovesLeft(), 99);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Boosters, NoneOutlivesItsBoard) {
  Lay({"xx"});
  const Lease<Booster> darts = Board().CreateBooster({0, 0}, BoosterType::Darts);
  Lay({"xx"});
  // The new board ends the darts before they are done and empties the lease; the wait that follows
  // would reveal a late hit.
  EXPECT_FALSE(darts);
  StepSeconds(2);
  EXPECT_EQ(Letters(), Rows{"xx"});
}

}  // namespace
}  // namespace Pebblegrid
