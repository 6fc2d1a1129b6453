/*
 * Checks how the balance assistant bends the drop weights towards or away from the colours on the
 * board, and when spawners make use of it. Most tests add an assistant of their own to a running
 * board and ask it directly, either for the commonest and rarest colour or for the weights it last
 * worked out. The last two play real moves and hits and read the game's own assistant instead.
 * Start has to come first, since the answers depend on the pieces then on the board.
 */
#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"

#include <gmock/gmock.h>

#include "Pebblegrid_InGame/assist/ShuffleDeal.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Platform/scene/Node.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

using Type = DynamicBalanceAssistant::Type;

// Takes the rate from a field, so that a test sets the factor itself and the weights follow from
// the board's colours alone.
struct FixedRateAssistant : DynamicBalanceAssistant {
  float DynamicBalanceRate() const override { return rate; }
  float rate = 0;
};

class DynamicBalanceTest : public BoardFixture {
protected:
  /// What the weights 1, 1, 1 of red, green and blue, and 5 of a special, turn into.
  std::vector<float> Reshaped(Type type, float rate) {
    auto& assistant = Node::Create("Assistant").Add<FixedRateAssistant>();
    assistant.type = type;
    assistant.rate = rate;
    // The returned key is ignored; what counts is lastDynamicRate, which the call leaves behind.
    // Type and rate must therefore be set before it.
    assistant.GetBlockKey({{BlockKey("N:R"), 1}, {BlockKey("N:G"), 1}, {BlockKey("N:B"), 1}, {BlockKey("S2"), 5}});
    std::vector<float> weights;
    for (const auto& [key, weight] : assistant.lastDynamicRate) weights.push_back(weight);
    return weights;
  }

  // The expected weights are rounded to three decimals, hence the tolerance. Pointwise also fails
  // if the number of weights differs.
  static auto Near(std::vector<float> weights) { return testing::Pointwise(testing::FloatNear(0.001f), weights); }
};

TEST_F(DynamicBalanceTest, FavoursTheCommonestColourAndHoldsBackTheFirstRarest) {
  Start({.rows = {"R G R B O O R O O"}});
  // Red, with 3 pieces, is the commonest; green and blue have 1 each, and green comes first. Rate
  // 2 makes 1, 1, 1 into 2, 0.5, 1, and scaling these from a sum of 3.5 back to 3 gives 1.714,
  // 0.429, 0.857. The special's 5 takes no part.
  EXPECT_THAT(Reshaped(Type::Both, 2), Near({1.714f, 0.429f, 0.857f, 5}));
  // Only red is raised: 2, 1, 1 scaled by 3/4.
  EXPECT_THAT(Reshaped(Type::MostMore, 2), Near({1.5f, 0.75f, 0.75f, 5}));
  // Only green is lowered: 1, 0.5, 1 scaled by 3/2.5.
  EXPECT_THAT(Reshaped(Type::LeastLess, 2), Near({1.2f, 0.6f, 1.2f, 5}));
}

TEST_F(DynamicBalanceTest, AmongEqualColoursTheOneWhosePieceCameToTheBoardFirstIsTaken) {
  Start({.rows = {"G B R R G B"}});
  auto& assistant = Node::Create("Assistant").Add<FixedRateAssistant>();
  const auto keys = [](std::string_view most, std::string_view least) {
    return std::pair(BlockKey(fmt::format("N:{}", most)), BlockKey(fmt::format("N:{}", least)));
  };
  // Each colour has two pieces, so the same one is both commonest and rarest.
  EXPECT_EQ(assistant.GetMostAndLeastBlockKey(), keys("G", "G"));

  Hit({0, 0});
  Settle();
  EXPECT_EQ(assistant.GetMostAndLeastBlockKey(), keys("B", "G"));
  // The green piece that comes back stands first on the board but came last.
  Board().CreateBlock({0, 0}, BlockKey("N:G"));
  // It is two of each again, but the green left from the start came fifth, after the first blue
  // and the first red.
  EXPECT_EQ(assistant.GetMostAndLeastBlockKey(), keys("B", "B"));
  for (const int x : {1, 2, 3}) Hit({x, 0});
  Settle();
  // Two greens and one blue remain. Red, with none left, is not taken as the rarest.
  EXPECT_EQ(assistant.GetMostAndLeastBlockKey(), keys("G", "B"));
}

// A shuffle's deal holds the pieces out of their cells for a few frames, and only those in a cell count meanwhile.
TEST_F(DynamicBalanceTest, WhileAShuffleDealsOnlyThePiecesInCellsCount) {
  Start({.rows = {"R G B", "R G B", "R G R"}});
  auto& assistant = Node::Create("Assistant").Add<FixedRateAssistant>();
  const auto keys = [](char most, char least) {
    return std::pair(BlockKey(fmt::format("N:{}", most)), BlockKey(fmt::format("N:{}", least)));
  };
  std::vector<SlotObject*> cells;
  for (SlotObject* cell : Board().slotList) cells.push_back(cell);
  {
    // The deal lives in a block of its own, so that the counts are also checked after its
    // destructor has run.
    ShuffleDeal deal(cells);
    ASSERT_TRUE(deal.ChooseMove(false));
    deal.PlantMove();
    // Only the planted move, three pieces of one colour, stands in cells.
    std::string planted;
    for (const SlotObject* cell : cells)
      if (const BlockObject* piece = cell->Blocks[Layer::Block]) planted += piece->info->Parameter();
    // Each plain piece adds one letter, so three letters mean three pieces; this also guards the
    // index into planted below.
    ASSERT_EQ(planted.size(), 3u);
    EXPECT_EQ(assistant.GetMostAndLeastBlockKey(), keys(planted[0], planted[0]));
    while (!deal.IsDone()) deal.FillPass(false);
    // With every piece back there are 4 reds, 3 greens and 2 blues, as at the start.
    EXPECT_EQ(assistant.GetMostAndLeastBlockKey(), keys('R', 'B'));
  }
  EXPECT_EQ(assistant.GetMostAndLeastBlockKey(), keys('R', 'B'));
}

// Covers a rate of 0, and a board with none of the weighted colours on it.
TEST_F(DynamicBalanceTest, KeepsThePlainWeightsWhenThereIsNothingToDivideBy) {
  Start({.rows = {"R G R"}});
  EXPECT_THAT(Reshaped(Type::Both, 0), Near({1, 1, 1, 5}));
  Start({.rows = {"O O"}});
  EXPECT_THAT(Reshaped(Type::Both, 1), Near({1, 1, 1, 5}));
  EXPECT_THAT(Reshaped(Type::LeastLess, 2), Near({1, 1, 1, 5}));
}

TEST_F(DynamicBalanceTest, SpawnersUseItFromTheFirstPlayButOnlyWhileThePlayerIsBehind) {
  // One move takes 3 reds, a pace of 30 in ten moves: short of 40, but enough for 30. The case
  // that sets the flag goes first, so a flag kept from the play before would fail the second.
  for (const auto& [goals, isBehind] : {std::pair("N:R:40", true), std::pair("N:R:30", false)}) {
    Start({.rows = {"B R B", "R G R"}, .goals = goals, .moves = 10, .spawns = "N:Y:10:1:0", .dynamicBalance = "20"});
    Swap({1, 1}, {1, 0});
    Settle();
    EXPECT_EQ(Game().dynamicBalanceAssistant->TotalCCW(), 3);
    EXPECT_EQ(*BlockGenerator::IsDynamicActivatedLeastOnce, isBehind) << goals;
  }
}

TEST_F(DynamicBalanceTest, CountsTheHitsOfTheGoalsColourOnlyAsEachPlaySetsItsGoals) {
  // The second play's goal colour was not one in the first, and the other way round.
  for (const auto& [goals, counted] : {std::pair("N:R:10", 3), std::pair("N:B:10", 1), std::pair("N:R:10", 3)}) {
    Start({.rows = {"R B R R"}, .goals = goals, .spawns = "N:Y:10:1:0"});
    for (const int x : {0, 1, 2, 3}) Hit({x, 0});
    Settle();
    // A count that ran on from play to play would read 3, 4 and 7 instead.
    EXPECT_EQ(Game().dynamicBalanceAssistant->TotalCCW(), counted) << goals;
  }
}

}  // namespace
}  // namespace Pebblegrid
