/*
 * Pins the exact numbers of the seeded generators and how many of them the random helpers use up.
 * A generator copied by value runs ahead on its own, while a call through Universal() moves the
 * board's shared stream. The tests use such copies to foretell a draw or to count samples, and
 * reset the global streams with a fixed seed first.
 */
#include "Pebblegrid_InGame/level/LWRandom.h"

#include <gmock/gmock.h>

#include "Pebblegrid_InGame/level/DynamicBalanceInfo.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Platform/core/Event.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;

// The generator comes by value, so the caller's own does not move. A braced list is evaluated from
// left to right, which fixes the order.
std::array<int, 3> FirstThree(SubtractiveRandom random) { return {random.Next(), random.Next(), random.Next()}; }

SubtractiveRandom& Universal() { return LWRandom::GetGlobalRandom(GlobalRandomType::Universal); }

/// How many samples of the board's stream something uses up.
int SamplesUsedBy(const Action& draw) {
  SubtractiveRandom before = Universal();
  draw();
  // The probe takes a sample of its own. If draw took three, the copy repeats those three and its
  // fourth equals next, so the count stops at 3.
  const int next = Universal().Next();
  int samples = 0;
  while (before.Next() != next) ++samples;
  return samples;
}

TEST(SubtractiveRandom, GivesTheSequencesThatLevelsWereTunedWith) {
  EXPECT_THAT(FirstThree(SubtractiveRandom(0)), ElementsAre(1559595546, 1755192844, 1649316166));
  // These overflow while they seed.
  EXPECT_THAT(FirstThree(SubtractiveRandom(1559595546)), ElementsAre(1832373849, 1984833019, 911286121));
  EXPECT_THAT(FirstThree(SubtractiveRandom(INT32_MIN)), ElementsAre(1559595546, 1755192844, 1649316172));
  EXPECT_EQ(FirstThree(SubtractiveRandom(-77)), FirstThree(SubtractiveRandom(77)));
}

TEST(SubtractiveRandom, StaysInItsRangeAndRefusesAReversedOne) {
  SubtractiveRandom random(5);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(random.Next(-2, 2));
  EXPECT_THAT(seen, ElementsAre(-2, -1, 0, 1));
  // The width of this range, 4294967295, does not fit in an int.
  EXPECT_EQ(SubtractiveRandom(0).Next(INT32_MIN, INT32_MAX), -1559595548);
  EXPECT_THROW(random.Next(-1), std::out_of_range);
  EXPECT_THROW(random.Next(3, 2), std::out_of_range);
}

TEST(LWRandom, TheTestersStreamIsSeededApartFromTheBoards) {
  LWRandom::ResetAllGlobalRandoms(0);
  // Seed 0 yields 1559595546, then 1755192844: the first seeds the board's stream, the second the
  // testers'.
  EXPECT_EQ(LWRandom::GetGlobalRandomValue(GlobalRandomType::AutoTest), SubtractiveRandom(1755192844).Next());
  EXPECT_EQ(FirstThree(Universal()), FirstThree(SubtractiveRandom(1559595546)));
}

TEST(LWRandom, DrawsThatDecideNothingStillUseUpTheirSamples) {
  LWRandom::ResetAllGlobalRandoms(3);
  using Weighted = std::vector<std::pair<int, float>>;
  EXPECT_EQ(SamplesUsedBy([] { LWRandom::GetUniversalRandomValue(5, 5); }), 1);
  EXPECT_EQ(SamplesUsedBy([] { Util::Shuffle(std::vector{1}); }), 0);
  EXPECT_EQ(SamplesUsedBy([] { Util::Shuffle(std::vector{1, 2, 3, 4}); }), 3);
  EXPECT_EQ(SamplesUsedBy([] { Util::RandomizeListByWeight<int>({{1, 0}, {2, 5}}); }), 2);
  EXPECT_EQ(SamplesUsedBy([] { EXPECT_EQ(Util::RandomizeObjectByWeight(Weighted{{7, 0.f}}), 0); }), 1);
}

TEST(RandomOrder, WeightedDrawsTakeTheItemWhoseRangeHoldsTheNumber) {
  LWRandom::ResetAllGlobalRandoms(9);
  const std::vector<std::pair<char, float>> shares{{'A', 2.f}, {'Z', -1.f}, {'B', 1.f}};
  for (int i = 0; i < 200; ++i) {
    // The copy must be made before the draw it foretells. A number of 1.5 gives A and 3.5 gives B,
    // but 2.5 or 4.5 hits neither and gives the null character.
    const double number = SubtractiveRandom(Universal()).NextDouble() * 5;
    const char inRange = number <= 2 ? 'A' : number >= 3 && number <= 4 ? 'B' : '\0';
    ASSERT_EQ(Util::RandomizeObjectByWeight(shares), inRange) << number;

    // A weight of 0 does not rule an item out: A still leads for one value in four.
    const bool isAFirst = SubtractiveRandom(Universal()).Next(0, 4) == 0;
    ASSERT_EQ(Util::RandomizeListByWeight<char>({{'A', 0}, {'B', 2}}).front(), isAFirst ? 'A' : 'B');

    const double percent = SubtractiveRandom(Universal()).NextDouble() * 100;
    ASSERT_EQ(DynamicBalanceInfo().GetRandomObsIndex(), percent < 15 ? 0 : percent < 60 ? 2 : 5);
  }
}

}  // namespace
}  // namespace Pebblegrid
