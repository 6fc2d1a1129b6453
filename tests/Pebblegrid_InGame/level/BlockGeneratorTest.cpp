/*
 * Plays tiny levels whose drop table and spawner presets are given as text, then checks which
 * pieces the spawners bring in. The table is static state of BlockGenerator, shared by its
 * spawners, so a test can swap it with SetGlobalDrop while a board runs. Each test begins with
 * Start, which sets up the cells and the table it reads.
 */
#include "Pebblegrid_InGame/level/BlockGenerator.h"

#include <gmock/gmock.h>

#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

class BlockGeneratorTest : public BoardFixture {
protected:
  static int Allowance(std::string_view key) { return BlockGenerator::GlobalDropInfo->at(BlockKey(key))->count; }
};

TEST_F(BlockGeneratorTest, DropsItsPresetsFirstAndThenOnlyWhatIsLeft) {
  Start({.rows = {".", ".", ".", ".", "."}, .spawns = "N:R:10:2:0 N:G:0:-1:0", .spawners = "0:4-N:R-N:G|N:B--N:Y"});
  Settle();
  // From the bottom up: the presets B and Y, then the two reds that the table allows. Green has no
  // limit but a 0 before it, and never drops, so the top cell stays empty.
  EXPECT_EQ(Text(), (Rows{".", "R", "R", "Y", "B"}));
  EXPECT_EQ(Allowance("N:R"), 0);

  for (const char* key : {"N:R", "N:G", "N:P"}) BlockGenerator::AddDropInfo(BlockKey(key));
  EXPECT_EQ(Allowance("N:R"), 1);
  EXPECT_EQ(Allowance("N:G"), DropInfo::kUnlimited);
}

TEST_F(BlockGeneratorTest, ALostLevelEndsThoughItsSpawnersHaveRunDry) {
  Start({.rows = {"B R B", "R G R"}, .goals = "N:R:9", .moves = 1, .spawns = "N:Y:10:1:0"});
  Swap({1, 1}, {1, 0});
  // Three reds leave and a single yellow may drop, so two cells stay empty; the level must end all
  // the same.
  Settle(10);
  EXPECT_EQ(Game().state, GameState::Stop);
  EXPECT_FALSE(Game().isSuccess);
}

TEST_F(BlockGeneratorTest, AfterAWinItDropsTheFiveColoursWhateverTheTableSays) {
  Start({.rows = {"R"}, .spawns = "N:O:10:0:0"});
  BlockGenerator& spawner = *Cell({0, 0}).generator;
  EXPECT_EQ(spawner.GetBlockKeyToCreate(), BlockKey());

  Game().SetState(GameState::Success);
  std::set<std::string> drawn;
  for (int i = 0; i < 100; ++i) drawn.insert(spawner.GetBlockKeyToCreate().ToString());
  EXPECT_THAT(drawn, testing::UnorderedElementsAre("N:R", "N:Y", "N:B", "N:G", "N:P"));
}

TEST_F(BlockGeneratorTest, DrawsFromTheRowsOfTheTableAsItIsNowWhereverTheyStandInIt) {
  Start({.rows = {"R"}, .spawns = "N:R:10:0:0 N:G:10:-1:0"});
  BlockGenerator& spawner = *Cell({0, 0}).generator;
  EXPECT_EQ(spawner.GetBlockKeyToCreate().ToString(), "N:G");

  // The same keys in the other order, and now the other one is used up.
  BlockGenerator::SetGlobalDrop({std::make_shared<DropInfo>("N:G:10:0:0"), std::make_shared<DropInfo>("N:R:10:-1:0")});
  // Both tables have the used-up row first and the unlimited one second, so a spawner that
  // remembered "second row, green" would answer N:G here.
  EXPECT_EQ(spawner.GetBlockKeyToCreate().ToString(), "N:R");
  EXPECT_FALSE(spawner.IsExhausted());

  BlockGenerator::SetGlobalDrop({std::make_shared<DropInfo>("N:G:10:0:0")});
  // Red has lost its row altogether, which is an error, while a row that is merely used up gives
  // an empty key.
  EXPECT_THROW(spawner.GetBlockKeyToCreate(), FormatError);
}

}  // namespace
}  // namespace Pebblegrid
