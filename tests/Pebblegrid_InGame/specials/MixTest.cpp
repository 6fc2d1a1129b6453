/*
 * Swaps two specials, or a rainbow ball with a coloured piece, and checks which effects run, when
 * they hit and what they leave behind. Most tests lay a row, swap, step to a chosen moment to
 * inspect the running activations, then settle and compare the board. The wave of two rainbow
 * balls gets the closest look: its order outwards, its timing by frame, the camera it borrows and
 * its clean end when a new play interrupts it. Seeded random play on a crowded board then covers
 * combinations that the fixed layouts do not.
 */
#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/specials/BlastFixture.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "support/board/RandomPlayer.h"

namespace Pebblegrid {
namespace {

using Mixes = BlastFixture;

TEST_F(Mixes, EveryPairFiresItsEffectFromEitherSideForOneMove) {
  using enum Activates;
  const std::pair<std::string, std::vector<Activates>> cases[] = {
      {"-|", {Special_4x1_4x1}},  {"b|", {Special_3x3_4x1}},
      {"bb", {Special_3x3_3x3}},  {"mm", {Special_2x2, Special_2x2, Special_2x2}},
      {"m-", {Special_2x2_4x1H}}, {"m|", {Special_2x2_4x1V}},
      {"mb", {Special_2x2_3x3}},  {"*R", {Special_5x1}},
      {"*-", {Special_5x1}},      {"*m", {Special_5x1}},
      {"*b", {Special_5x1}},      {"**", {}},
  };
  for (const auto& [pair, expected] : cases) {
    for (const int from : {0, 1}) {
      SCOPED_TRACE(pair + " from " + std::to_string(from));
      // The walls of 3 and the mixed colours give the effects something to hit without a ready
      // match. Swapping from both sides shows that the order of the pair does not matter.
      Lay({pair + "33RGRB3"});
      Swap({from, 0}, {1 - from, 0});
      EXPECT_EQ(MovesLeft(), 98);
      // The running effects are read in mid-flight. Two missiles show as three activations, while
      // two rainbow balls show none in this list at that time.
      StepSeconds(0.38f);
      EXPECT_EQ(Working(), expected);
      Settle();
      EXPECT_TRUE(Board().GetSpecialBlocks().empty());
      EXPECT_TRUE(IsSettledAndClean());
    }
  }
}

TEST_F(Mixes, TheEffectGoesOffWhereTheSwapEndsAndTakesTheFloorAlong) {
  // The cross must be centred on cell 1, where the swap ends: its column spares both crates, which
  // sit over cells 0 and 2. The paint started under cell 0, yet the whole cross is painted. Both
  // rockets count, so the goal goes from 5 to 3.
  Start({.rows = {"Q:crate G Q:crate", "Q:paint|S1:H S1:H B"}, .goals = "S1:H:5"});
  Swap({0, 0}, {1, 0});
  Settle();
  EXPECT_EQ(Letters(), (Rows{"xpx", "ppp"}));
  EXPECT_EQ(Goal("S1"), 3);
}

TEST_F(Mixes, ARainbowBallClearsTheColourItWasSwappedWithAndKeepsAnEarnedSpecial) {
  Lay({"xRxxxxx", "R*RRGRG"});
  // The red piece drops to y 0 and completes four in a row there, which earns a rocket in cell 1.
  // The ball clears the remaining red in cell 5 but must leave that new rocket alone.
  Swap({1, 0}, {1, 1});
  Settle();
  EXPECT_EQ(Letters(), (Rows{"x.xxxxx", ".|..G.G"}));
  EXPECT_EQ(ProbeAt({0, 1})->nearHits.back().block->BlockID(), "S4");
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Mixes, AllTheBombsOfARainbowBallHitAPieceOnce) {
  Lay({"*b3R3R"});
  Swap({0, 0}, {1, 0});
  Settle();
  // The bombs made from the reds in cells 3 and 5 both reach the 3 in cell 4. Had each blast
  // counted, it would have lost more than one level.
  EXPECT_EQ(Letters(), Rows{"..2.2."});
}

TEST_F(Mixes, TheBombsOfARainbowBallGoOffTogetherInTheFrameAfterItEnds) {
  const auto count = [this](Activates key) { return std::ranges::count(Working(), key); };
  Lay({"*bRxRxR"});
  Swap({0, 0}, {1, 0});
  ASSERT_TRUE(StepUntil([&] { return count(Activates::Special_5x1) == 1; }));
  ASSERT_TRUE(StepUntil([&] { return count(Activates::Special_5x1) == 0; }));
  EXPECT_EQ(count(Activates::Special_3x3), 0);
  // In the frame in which the ball's effect ends, the four bombs are still pieces on the board:
  // three made from reds and the one that was swapped. One frame later they run together.
  EXPECT_EQ(Letters(), Rows{".bbxbxb"});
  StepFrames();
  EXPECT_EQ(count(Activates::Special_3x3), 4);
}

TEST_F(Mixes, TwoRainbowBallsSweepTheBoardOutwardsAndGiveTheCameraBack) {
  Lay({"222222222", "**2222222"});
  StepFrames();
  const Camera& camera = *Game().cameraAssistant->MainCam();
  const float size = camera.orthographicSize;
  const Vec3 home = camera.GetNode().LocalPosition();
  Swap({1, 0}, {0, 0});
  StepSeconds(1);
  EXPECT_TRUE(Board().isInputLock);
  EXPECT_TRUE(Cell({8, 1}).IsLocked());
  EXPECT_LT(camera.orthographicSize, size);

  // The wave starts at cell 0, so the near piece has lost a level while the far one still has
  // both. In the end each has lost exactly one.
  ASSERT_TRUE(StepUntil([&] { return PieceAt({2, 0})->level == 1; }));
  EXPECT_EQ(PieceAt({8, 0})->level, 2);
  Settle();
  StepSeconds(1);
  EXPECT_EQ(Letters(), (Rows{"xxxxxxxxx", "..xxxxxxx"}));
  EXPECT_TRUE(IsSettledAndClean());
  EXPECT_FLOAT_EQ(camera.orthographicSize, size);
  EXPECT_LT(glm::distance(camera.GetNode().LocalPosition(), home), 0.01f);

  // The same when a new play cuts the build-up short.
  Lay({"**"});
  Swap({1, 0}, {0, 0});
  StepSeconds(0.8f);
  // Laying a new board during the build-up must undo the zoom, the shift and the hold on the
  // camera's animator, though the effect never reached its own end.
  Lay({"x"});
  StepSeconds(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, size);
  EXPECT_LT(glm::distance(camera.GetNode().LocalPosition(), home), 0.01f);
  EXPECT_TRUE(Game().cameraAssistant->MainCamAnimator()->IsEnabled());
}

// A new play may cut a rainbow ball's bombs short at any frame: while they are set off, while their blasts crush, while
// the pieces on floors hit what lies beneath them and leave, or while they go back. Nothing of the old board is at
// work afterwards, and the new one plays as if laid first.
TEST_F(Mixes, ANewPlayCutsARainbowBallsBombsShortAtAnyFrame) {
  const Rows rows = {"*bRGBRGBR", "rGBrGBrGB", "BRGBRGBRG", "GBrGBrGBR", "RGBRGBRGB", "rGBrGBrGB"};
  for (int cut = 100; cut <= 160; ++cut) {
    SCOPED_TRACE(cut);
    Lay(rows);
    Swap({0, 5}, {1, 5});
    StepFrames(cut);
    Lay({"RGB", "GBR"});
    // A second of play gives anything left over from the old board time to show itself on the new
    // one, whose pieces have no match to change them.
    StepSeconds(1);
    EXPECT_TRUE(Working().empty());
    EXPECT_EQ(Letters(), (Rows{"RGB", "GBR"}));
    EXPECT_TRUE(IsSettledAndClean());
  }
}

/// Notes the frame in which a wait of game time ends.
class RingClock : public Component {
public:
  Routine Await(float seconds, int ring) {
    co_await Seconds(seconds);
    endedIn[ring] = Time::Frame();
  }
  std::map<int, std::int64_t> endedIn;
};

TEST_F(Mixes, EachRingOfTheWaveGoesInTheFrameThatItsOwnWaitWouldEnd) {
  // Plain pieces, so that the hits are not taken by kinds of their own; a floor with hit points shows the first ring.
  const Rows rows = {"R G B Y R G B", "B Y R G B Y R", "Q:floor2|S4 S4 Y R G B Y"};
  const Vec2i pivot{0, 0};
  // Time scales under which the rings' gaps are no whole number of frames.
  for (const float timeScale : {1.f, 0.7f, 1.3f}) {
    SCOPED_TRACE(timeScale);
    Start({.rows = rows});
    std::vector<std::pair<Vec2i, BlockPtr>> pieces;
    // The squared distances stand for the rings, in ascending order and without duplicates. This 7
    // by 3 board has 18 of them, from 0 to 40.
    std::set<int> distances;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) {
        const Vec2i offset = Vec2i(x, y) - pivot;
        distances.insert(offset.x * offset.x + offset.y * offset.y);
        // The two rainbow balls are left out, since they leave the board on their own account.
        // Ring 1 is still covered by the cell above the pivot.
        if (y > 0 || x > 1) pieces.emplace_back(Vec2i(x, y), PieceAt({x, y}));
      }
    // A ring's number is the rank of its squared distance. Cell (2, 0) has 4, which follows 0, 1
    // and 2, so it is ring 3 and due after 0.06 seconds of game time.
    const auto ringOf = [&](Vec2i cell) {
      const Vec2i offset = cell - pivot;
      return static_cast<int>(
          std::distance(distances.begin(), distances.find(offset.x * offset.x + offset.y * offset.y)));
    };
    Time::SetScale(timeScale);
    Swap({1, 0}, pivot);
    // The floor under the pivot falls from two levels to one when ring 0 hits. That marks the
    // start of the wave, and the clock's waits must begin in that same frame for the comparison to
    // hold.
    ASSERT_TRUE(StepUntil([&] { return PieceAt(pivot, Layer::Floor)->level == 1; }));

    RingClock& clock = Node::Create("Clock").Add<RingClock>();
    for (int ring = 1; ring < static_cast<int>(distances.size()); ++ring)
      clock.StartRoutine(clock.Await(0.02f * static_cast<float>(ring), ring));
    std::map<int, std::int64_t> hitIn;
    for (int frame = 0; frame < 120 && clock.endedIn.size() < distances.size() - 1; ++frame) {
      StepFrames();
      for (const auto& [cell, piece] : pieces) {
        // A piece counts as hit once its object is gone or is in the Transform state. The erase
        // below applies the same test, so each piece is recorded once.
        if (piece->obj && piece->obj->State() != BlockState::Transform) continue;
        // Every cell of a ring goes in the same frame.
        const auto [at, isFirst] = hitIn.try_emplace(ringOf(cell), Time::Frame());
        EXPECT_EQ(at->second, Time::Frame()) << cell.x << "," << cell.y;
      }
      std::erase_if(pieces, [](const auto& entry) {
        return !entry.second->obj || entry.second->obj->State() == BlockState::Transform;
      });
    }
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(hitIn, clock.endedIn);
    // The time scale is shared by the whole process, so it goes back to 1 before the board
    // settles.
    Time::SetScale(1);
    Settle();
  }
}

TEST_F(Mixes, APairCountsAsAMoveForHintsAndShuffles) {
  Start({.rows = {"S1:H S3 R G", "B Y P B"}, .hints = true, .shuffles = true});
  const Rows before = Text();
  const HintList moves = Game().hintAssistant->GetHintList();
  EXPECT_EQ(std::ranges::count_if(moves.hints, [](const Hint& hint) { return hint.mixType != nullptr; }), 1);
  // The row offers no colour match, so the pair of specials is what keeps the board from being
  // shuffled. Seven seconds of idling must leave the text as it was.
  StepSeconds(7);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(Game().state, GameState::Play);
}

// One parameter seeds both the board and the random player, so a failing run can be repeated from
// its number.
class CrowdedBoard : public BoardFixture, public testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    Start({.rows = {"# S1 ? ? S4 ? #", "? S2 S3 ? S4 ? ?", "? ? ? # ? S3 S3", "S4 ? ? ? ? ? S1", "S2 ? S2 S2 ? ~ ?",
                    "? ? S1 ? ? ? ?", "# ? S1 ? S4 S3 #"},
           .spawns = "N:R:30:-1:1 N:G:30:-1:1 N:B:30:-1:1 N:Y:30:-1:1 N:P:30:-1:1 "
                     "S1:H:4:-1:1 S1:V:4:-1:1 S2::6:-1:1 S3::3:-1:1 S4::3:-1:1",
           .seed = GetParam(),
           .hints = true,
           .shuffles = true});
  }
};

TEST_P(CrowdedBoard, SettlesCleanAfterEveryMove) { EXPECT_EQ(PlayRandomly(10, GetParam()), 10); }

TEST_P(CrowdedBoard, SettlesCleanAfterMovesMadeIntoRunningEffects) {
  RandomPlayer player(GetParam());
  for (int attempt = 0; attempt < 60; ++attempt) {
    player.Play();
    // The pauses run from 1 to 13 frames in a cycle, so moves land at varied points of the effects
    // that are still running.
    StepFrames(1 + attempt % 13);
  }
  Settle();
  EXPECT_TRUE(IsSettledAndClean());
}

// The upper bound is exclusive, which gives the seeds 1 to 4.
INSTANTIATE_TEST_SUITE_P(Seeds, CrowdedBoard, testing::Range(1, 5));

}  // namespace
}  // namespace Pebblegrid
