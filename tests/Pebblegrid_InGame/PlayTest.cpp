#include "Platform/core/FrameLoop.h"
#include "Platform/render/Rendering.h"
#include "support/board/BoardFixture.h"
#include "support/board/RandomPlayer.h"

namespace Pebblegrid {
namespace {

const Rows kUnevenBoard{"# ? ? ? ? ? #",  //
                        "? ? ? ? ? ? ?",  //
                        "? ~ ? # ? ~ ?",  //
                        "? ? ? ? ? ? ?",  //
                        "? ? ? ? ? ? ?",  //
                        "# ? ? ? ? ? #"};

class PlayTest : public BoardFixture {
protected:
  /// Moves several times a second, into cascades that are still running, and returns the board as it was each time.
  std::vector<Rows> PlayHastily(int seed, bool isDrawn = false) {
    Start(
        {.rows = kUnevenBoard, .goals = "N:R:999", .spawns = "R G B Y", .seed = seed, .hints = true, .shuffles = true});
    RandomPlayer player(seed);
    std::vector<Rows> boards;
    for (int turn = 0; turn < 30; ++turn) {
      player.Play();
      // One long think, so that a hint draws its random numbers too.
      StepFrames(turn == 15 ? 600 : turn % 12);
      if (isDrawn) Rendering::Measure();
      boards.push_back(Text());
    }
    Settle();
    return boards;
  }
};

TEST_F(PlayTest, ALevelIsPlayedToAWinOrALoss) {
  for (const auto& [goal, isWon] : {std::pair("N:R:6", true), std::pair("N:R:999", false)}) {
    Start({.rows = TestLevel::RandomRows(), .goals = goal, .moves = 15, .spawns = "R G B Y P", .shuffles = true});
    PlayRandomly(99);
    EXPECT_EQ(Game().state, GameState::Stop);
    EXPECT_EQ(Game().isSuccess, isWon);
  }
}

TEST_F(PlayTest, HastyPlayLeavesACleanBoardAndCountsEveryPieceOnce) {
  for (int seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    PlayHastily(seed);
    EXPECT_TRUE(IsSettledAndClean());
    const auto isRed = [](const EventInfo& info) { return info.block->CollectKey() == "NR"; };
    EXPECT_EQ(999 - Goal("NR"), std::ranges::count_if(Heard(EventType::DeSpawn), isRed));
  }
}

TEST_F(PlayTest, TheSameSeedAndInputGiveTheSameGameDrawnOrNotAndWhateverCameBefore) {
  const std::vector<Rows> first = PlayHastily(7);
  EXPECT_NE(PlayHastily(8), first);
  StepSeconds(1.23f);
  EXPECT_EQ(PlayHastily(7), first);
  FrameLoop::Shutdown();
  EXPECT_EQ(PlayHastily(7, true), first);
}

}  // namespace
}  // namespace Pebblegrid
