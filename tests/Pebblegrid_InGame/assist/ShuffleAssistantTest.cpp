#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"

#include "Platform/core/Log.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

/// With only three colours most random deals hold a match.
const Rows kDeadBoard{"R G B R G",  //
                      "G B R G B",  //
                      "B R G B R",  //
                      "R G B R G"};

class ShuffleAssistantTest : public BoardFixture {
protected:
  bool WaitForShuffle() {
    return StepUntil([&] { return !Heard(EventType::Shuffle).empty(); }, 6);
  }
  std::string SortedPieces() const {
    std::string all;
    for (const std::string& row : Text()) all += row;
    std::ranges::sort(all);
    return all;
  }
};

TEST_F(ShuffleAssistantTest, ADeadBoardIsDealtAnewWithAMoveAndNoMatch) {
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    Start({.rows = kDeadBoard, .seed = seed, .shuffles = true});
    const std::string pieces = SortedPieces();
    ASSERT_TRUE(ShuffleAssistant::IsNeedShuffle());
    StepSeconds(0.5f);
    EXPECT_TRUE(Board().isInputLock);

    ASSERT_TRUE(WaitForShuffle());
    Settle();
    EXPECT_EQ(SortedPieces(), pieces);
    EXPECT_FALSE(ShuffleAssistant::IsNeedShuffle());
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(ShuffleAssistantTest, ABoardIsLeftAloneUntilItsLastMoveIsGone) {
  Start({.rows = {"R R B R G B Y B"}, .shuffles = true});
  EXPECT_FALSE(WaitForShuffle());
  Hit({3, 0});
  EXPECT_TRUE(WaitForShuffle());
}

TEST_F(ShuffleAssistantTest, ABoardThatCannotBeHelpedLosesTheLevelWithAWarning) {
  // No three of a colour; and three reds, but only where the move's swap would fill the hole, so that the first deal
  // plants no move and the next finds no place for one.
  for (const Rows& rows : {Rows{"R G R G B"}, Rows{"R G R # R"}}) {
    Start({.rows = rows, .shuffles = true});
    std::vector<std::string> warnings;
    const Log::Listener listener([&](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    ASSERT_TRUE(StepUntil([&] { return Game().state == GameState::Stop; }, 10));
    EXPECT_FALSE(Game().isSuccess);
    EXPECT_EQ(Game().deadEnd, DeadEnd::NoMove);
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Level 0 ends as lost: no move is left, and shuffling does not make one"});
    EXPECT_EQ(Heard(EventType::StateChange).size(), 2u);
  }
  EXPECT_EQ(Heard(EventType::Shuffle).size(), 1u);
}

// That second board gives up after one futile shuffle; the same level played next is dealt its first shuffle afresh
// instead of inheriting the count and giving up at once.
TEST_F(ShuffleAssistantTest, AGivenUpPlayLeavesNothingToTheNextLevelsShuffles) {
  for (int play = 1; play <= 2; ++play) {
    SCOPED_TRACE(play);
    Start({.rows = {"R G R # R"}, .shuffles = true});
    ASSERT_TRUE(StepUntil([&] { return Game().deadEnd == DeadEnd::NoMove; }, 10));
    EXPECT_EQ(Heard(EventType::Shuffle).size(), 1u);
  }
}

TEST_F(ShuffleAssistantTest, SpecialsStayPutAndKeepADeadBoardInPlay) {
  const auto withTopRow = [](std::string row) {
    Rows rows = kDeadBoard;
    rows.front() = std::move(row);
    return rows;
  };
  // Two side by side are a move, and one alone is something to play where no deal can help.
  for (const Rows& rows : {withTopRow("S3 S3 B R G"), Rows{"R G S3 B"}}) {
    Start({.rows = rows, .shuffles = true});
    const Rows before = Text();
    EXPECT_FALSE(WaitForShuffle());
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Game().state, GameState::Play);
    EXPECT_TRUE(IsSettledAndClean());
  }

  Start({.rows = withTopRow("S3 G B R G"), .shuffles = true});
  const BlockPtr bomb = PieceAt({0, 3});
  ASSERT_TRUE(WaitForShuffle());
  EXPECT_EQ(PieceAt({0, 3}), bomb);
}

TEST_F(ShuffleAssistantTest, AWonLevelStaysWonOnADeadBoard) {
  Start({.rows = {"R R B R"}, .goals = "N:R:3", .shuffles = true});
  Swap({3, 0}, {2, 0});
  StepSeconds(6);
  EXPECT_EQ(Game().state, GameState::Stop);
  EXPECT_TRUE(Game().isSuccess);
}

TEST_F(ShuffleAssistantTest, ADealThatMustMatchEndsAndTheMatchIsPlayed) {
  Start({.rows = {"R R R R R R R B"}});
  Game().StartRoutine(Game().shuffleAssistant->Shuffle(true, true));
  ASSERT_TRUE(WaitForShuffle());
  Settle();
  EXPECT_FALSE(Heard(EventType::Match).empty());
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(ShuffleAssistantTest, WithoutSafeguardsReadyMatchesCrushAfterwards) {
  size_t matches = 0;
  for (int seed = 1; seed <= 4; ++seed) {
    Start({.rows = kDeadBoard, .seed = seed});
    Game().StartRoutine(Game().shuffleAssistant->Shuffle(false, false));
    ASSERT_TRUE(WaitForShuffle());
    Settle();
    EXPECT_TRUE(IsSettledAndClean());
    matches += Heard(EventType::Match).size();
  }
  EXPECT_GT(matches, 0u);
}

}  // namespace
}  // namespace Pebblegrid
