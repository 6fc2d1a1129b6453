#include "Pebblegrid_InGame/match/MatchResult.h"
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
  void StartUneven(int seed) {
    Start(
        {.rows = kUnevenBoard, .goals = "N:R:999", .spawns = "R G B Y", .seed = seed, .hints = true, .shuffles = true});
  }

  std::vector<Rows> PlayHastily(int seed, bool isDrawn = false) {
    StartUneven(seed);
    const std::vector<Rows> boards = MoveHastily(seed, isDrawn);
    Settle();
    return boards;
  }

  /// Moves several times a second, into cascades that are still running, and returns the board as it was each time.
  std::vector<Rows> MoveHastily(int seed, bool isDrawn) {
    RandomPlayer player(seed);
    std::vector<Rows> boards;
    for (int turn = 0; turn < 30; ++turn) {
      player.Play();
      // One long think, so that a hint draws its random numbers too.
      StepFrames(turn == 15 ? 600 : turn % 12);
      if (isDrawn) Rendering::Measure();
      boards.push_back(Text());
    }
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

TEST_F(PlayTest, AReplayIsTheSameGameDrawnOrNotAndWhateverCameBefore) {
  const std::vector<Rows> first = PlayHastily(7);
  EXPECT_NE(PlayHastily(8), first);
  StepSeconds(1.23f);
  EXPECT_EQ(PlayHastily(7), first);
  FrameLoop::Shutdown();
  EXPECT_EQ(PlayHastily(7, true), first);
}

// These boards hold for every build. If a change to the rules is meant to alter them, copy the new ones from the
// failure. Merges make an orange piece here, because the timing of the specials is content that designers tune.
TEST_F(PlayTest, AReplayEndsOnItsRecordedBoardDrawnOrNot) {
  struct Recording {
    int seed;
    int redsCollected;
    Rows board;
  };
  const Recording recordings[] = {
      {1, 13, {"# G G Y Y R #", "R Y R G G Y B", "Y ~ G # B ~ Y", "B R O G G R Y", "R Y B R R Y O", "# G O O Y R #"}},
      {20240607,
       12,
       {"# R G B G R #", "Y B G Y G R B", "R ~ O # B ~ R", "O B G G R Y G", "B G O R B R R", "# R O G B B #"}},
      {-2000000000,
       18,
       {"# B B G G B #", "G Y Y R B Y R", "B ~ G # G ~ Y", "Y Y G G O G B", "B G Y Y R G B", "# B R Y B R #"}},
  };
  for (const Recording& recorded : recordings)
    for (const bool isDrawn : {false, true}) {
      SCOPED_TRACE(fmt::format("seed {}, {}", recorded.seed, isDrawn ? "drawn" : "not drawn"));
      StartUneven(recorded.seed);
      Game().AddEvent(EventType::Match, [](const EventInfo& info) {
        info.match->blockID = "N";
        info.match->blockParam = "O";
      });
      MoveHastily(recorded.seed, isDrawn);
      StepSeconds(10);
      EXPECT_EQ(Text(), recorded.board);
      EXPECT_EQ(999 - Goal("NR"), recorded.redsCollected);
    }
}

}  // namespace
}  // namespace Pebblegrid
