/*
 * Checks how converters choose a colour and clear it or turn it into specials, started by a
 * rainbow ball or directly as Special_5x1. They share the static TargetingBlockKey, which holds
 * the colours claimed by converters at work.
 */
#include "Pebblegrid_InGame/specials/BlockConverter.h"

#include "Pebblegrid_InGame/specials/BlastFixture.h"

namespace Pebblegrid {
namespace {

using ColourConverter = BlastFixture;

TEST_F(ColourConverter, ChoosesTheCommonestUncoveredColourAndOnATieTheFirst) {
  // In the second case B and R tie at two, and B wins because the top row is read first and has B
  // before R. Covered pieces do not count, and with no candidate the key is empty.
  const std::pair<Rows, std::string> cases[] = {
      {{"R G B G"}, "N:G"},
      {{"Y B R", "R B G"}, "N:B"},
      {{"R|Q:cover G R|Q:cover"}, "N:G"},
      {{"S3 Q:crate"}, ":"},
  };
  for (const auto& [rows, colour] : cases) {
    Start({.rows = rows});
    EXPECT_EQ(BlockConverter::GetMostNormalBlock().ToString(), colour);
  }
}

TEST_F(ColourConverter, ThreeAtOnceShareOutTheColoursAndTheLastFindsNone) {
  // The row holds three R and two G. One ball claims R and another G, so the goals end at 9 - 3
  // and 9 - 2.
  Lay({"*#*#*#RGRGR"}, "N:R:9,N:G:9");
  for (const int x : {0, 2, 4}) Hit({x, 0});
  StepSeconds(0.3f);
  EXPECT_TRUE(Board().isInputLock);
  Settle();
  EXPECT_EQ(Letters(), Rows{".#.#.#....."});
  EXPECT_EQ(Goal("NR"), 6);
  EXPECT_EQ(Goal("NG"), 7);
  EXPECT_TRUE(BlockConverter::TargetingBlockKey->empty());
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(ColourConverter, AColourClearIsOneActionThatAlsoHitsTheNeighbours) {
  Lay({"R2R#*"});
  Tap({4, 0});
  Settle();
  const std::vector<CrushInfo>& hits = ProbeAt({1, 0})->nearHits;
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].id, hits[1].id);
}

TEST_F(ColourConverter, BombsGoOffFromTheTopLeftAndMissilesFromTheBottomRight) {
  const std::vector<Vec2i> reading{{0, 1}, {4, 1}, {2, 0}};
  for (const auto& [id, order] : {std::pair{"S3", reading}, {"S2", {reading.rbegin(), reading.rend()}}}) {
    Lay({"R###R", "33R33"}, "N:R:9");
    Board().CreateActivate({0, 0}, Activates::Special_5x1, id + std::string(":"));
    Settle();
    std::vector<Vec2i> fired;
    for (const EventInfo& gone : Heard(EventType::DeSpawn))
      if (gone.block->BlockID() == id) fired.push_back(gone.slot->index);
    EXPECT_EQ(fired, order) << id;
    EXPECT_EQ(Goal("NR"), 6);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(ColourConverter, APieceThatIsCrushedWhileItIsMarkedCountsOnce) {
  Lay({"R#R#x"}, "N:R:9");
  Board().CreateActivate({4, 0}, Activates::Special_5x1, "S1:H");
  Cell({0, 0}).info->OnCrush({.despawnDelay = 1, .specialCrush = true});
  Settle();
  // Both pieces count, 9 - 2 = 7, but the one already being crushed does not become a rocket,
  // hence the single spawn.
  EXPECT_EQ(Goal("NR"), 7);
  EXPECT_EQ(Heard(EventType::Spawn).size(), 1u);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(ColourConverter, ANewPlayDropsTheClaimsOfTheLast) {
  Lay({"*RG"});
  Tap({0, 0});
  ASSERT_FALSE(BlockConverter::TargetingBlockKey->empty());
  Lay({"*RG"});
  // R and G tie, so R comes first again; had the old claim stayed, the answer would be N:G.
  EXPECT_EQ(BlockConverter::GetMostNormalBlock().ToString(), "N:R");
}

}  // namespace
}  // namespace Pebblegrid
