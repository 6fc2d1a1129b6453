#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/specials/BlastFixture.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/scene/Camera.h"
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
      Lay({pair + "33RGRB3"});
      Swap({from, 0}, {1 - from, 0});
      EXPECT_EQ(MovesLeft(), 98);
      StepSeconds(0.38f);
      EXPECT_EQ(Working(), expected);
      Settle();
      EXPECT_TRUE(Board().GetSpecialBlocks().empty());
      EXPECT_TRUE(IsSettledAndClean());
    }
  }
}

TEST_F(Mixes, TheEffectGoesOffWhereTheSwapEndsAndTakesTheFloorAlong) {
  Start({.rows = {"Q:crate G Q:crate", "Q:paint|S1:H S1:H B"}, .goals = "S1:H:5"});
  Swap({0, 0}, {1, 0});
  Settle();
  EXPECT_EQ(Letters(), (Rows{"xpx", "ppp"}));
  EXPECT_EQ(Goal("S1"), 3);
}

TEST_F(Mixes, ARainbowBallClearsTheColourItWasSwappedWithAndKeepsAnEarnedSpecial) {
  Lay({"xRxxxxx", "R*RRGRG"});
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
  EXPECT_EQ(Letters(), Rows{"..2.2."});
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
  Lay({"x"});
  StepSeconds(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, size);
  EXPECT_LT(glm::distance(camera.GetNode().LocalPosition(), home), 0.01f);
  EXPECT_TRUE(Game().cameraAssistant->MainCamAnimator()->IsEnabled());
}

TEST_F(Mixes, APairCountsAsAMoveForHintsAndShuffles) {
  Start({.rows = {"S1:H S3 R G", "B Y P B"}, .hints = true, .shuffles = true});
  const Rows before = Text();
  const HintList moves = Game().hintAssistant->GetHintList();
  EXPECT_EQ(std::ranges::count_if(moves.hints, [](const Hint& hint) { return hint.mixType != nullptr; }), 1);
  StepSeconds(7);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(Game().state, GameState::Play);
}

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
    StepFrames(1 + attempt % 13);
  }
  Settle();
  EXPECT_TRUE(IsSettledAndClean());
}

INSTANTIATE_TEST_SUITE_P(Seeds, CrowdedBoard, testing::Range(1, 5));

}  // namespace
}  // namespace Pebblegrid
