/*
 * Checks obstacles worn down point by point: the sound and effect of each hit, how much power they
 * absorb, and which hits reach them. Direct hits stand in for specials, while MatchBeside and real
 * swaps stand for matches, and several pieces treat the two differently. Sounds and effects are
 * read right after a hit, board text once things have settled. The record of sounds is emptied by
 * reading it, so the order of the reads matters.
 */
#include "Pebblegrid_InGame/obstacles/ObstacleFixture.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using HitPointObstacles = ObstacleFixture;

TEST_F(HitPointObstacles, EveryHitHasItsOwnSoundAndEffect) {
  struct Step {
    std::string sound;
    Names effects;
  };
  // The number of steps equals the hits the piece withstands, and an empty effect list means that
  // the hit must show none. O1:5 shows nothing for its first hit, then 4-Crush down to 1-Crush.
  const std::pair<std::string, std::vector<Step>> cases[]{
      {"O1:5",
       {{"ob_box_2", {}},
        {"ob_box_1", {"4-Crush"}},
        {"ob_box_2", {"3-Crush"}},
        {"ob_box_2", {"2-Crush"}},
        {"ob_box_3", {"1-Crush"}}}},
      {"O7:2", {{"ob_cat_statue_2", {"2-Crush"}}, {"ob_cat_statue_1", {"1-Crush"}}}},
      {"O9:2", {{"ob_flowerpot_1", {"Crush-1"}}, {"ob_flowerpot_2", {"Crush-2"}}}},
      {"O11:2", {{"ob_tool_box_1", {"Effect_3"}}, {"ob_tool_box_2", {"Effect_Last", "Effect_4"}}}},
      {"O21:3",
       {{"ob_photo_frame_break_1", {"2"}}, {"ob_photo_frame_break_2", {"1"}}, {"ob_photo_frame_break_3", {"0"}}}},
      {"O22:4",
       {{"ob_armor_pinata_1", {"3"}},
        {"ob_armor_pinata_2", {"2"}},
        {"ob_armor_pinata_3", {"1"}},
        {"ob_armor_pinata_4", {"0"}}}},
      {"O27:O",
       {{"ob_teddy_bear_box_4", {"Crush-1"}},
        {"ob_teddy_bear_box_1", {"Crush-2"}},
        {"ob_teddy_bear_box_2_3", {}},
        {"ob_teddy_bear_box_2_3", {}},
        {"ob_teddy_bear_box_5", {"Crush-3"}}}},
  };
  for (const auto& [key, steps] : cases) {
    SCOPED_TRACE(key);
    Start({.rows = RowsAround(key)});
    for (const Step& step : steps) {
      Hit({0, 0});
      EXPECT_THAT(TakeSounds(), ElementsAre(step.sound));
      EXPECT_EQ(EffectsAt({0, 0}, key), step.effects);
      // The pause keeps the next hit's effect apart from this one.
      StepSeconds(1);
    }
    EXPECT_EQ(TextAt({0, 0}), ".");
  }
}

TEST_F(HitPointObstacles, MoreHitPointsThanTheArtHasAreWornDownLikeTheRest) {
  for (const std::string id : {"O1", "O7", "O9", "O11", "O17", "O21", "O22", "O47"}) {
    Start({.rows = RowsAround(id + ":14")});
    for (int hit = 0; hit < 14; ++hit) {
      // Checked before every hit, so a piece that breaks early fails just as one that outlasts its
      // fourteen points does.
      ASSERT_NE(TextAt({0, 0}), ".") << id;
      Hit({0, 0});
      StepFrames(2);
    }
    EXPECT_EQ(TextAt({0, 0}), ".") << id;
  }
}

TEST_F(HitPointObstacles, AMatchHitsALargePieceOnceAndABrokenBoxSparesItsNeighbours) {
  // The swap gives R R R B. Two of the reds touch O21, which still loses only one point, and the
  // box above the third red breaks without harming the box next to it.
  Start({.rows = {"+     +  #    #", "O21:3 +  O1:1 O1:1", "R     R  B    R"}});
  Swap({3, 0}, {2, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{"+ + # #", "O21:2 + . O1:1", ". . . B"}));
}

TEST_F(HitPointObstacles, PowerThatIsLeftGoesOnToTheFloor) {
  Start({.rows = {"Q:floor3|O1:1 Q:floor3|O1:1 Q:floor3|O12 Q:floor3|O1"}});
  Hit({0, 0});
  // One of the three goes to the box and two to the floor, floor3 to floor. In the cell before,
  // the box used up the whole hit, so that floor is untouched.
  Hit({1, 0}, 3);
  // A chick absorbs nothing, and neither does a box whose parameter gave it no hit points.
  Hit({2, 0});
  Hit({3, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{"Q:floor3 Q:floor Q:floor2 Q:floor2|O1:0"}));
}

TEST_F(HitPointObstacles, APinataBurstByAMatchAtItsOwnCellHitsItsNeighbours) {
  // The only difference is which cell of the piece the match is reported to. At its anchor cell
  // the burst takes a point from the box beside it; one cell higher the box keeps both.
  for (const auto& [matched, box] : {std::pair{Vec2i(0, 0), "O1:1"}, std::pair{Vec2i(0, 1), "O1:2"}}) {
    Start({.rows = {"+ + #", "O22:1 + O1:2"}});
    MatchBeside(matched);
    Settle();
    EXPECT_EQ(Text(), (Rows{". . #", fmt::format(". . {}", box)}));
  }
}

TEST_F(HitPointObstacles, AnOpenedPinataOrJewelBoxGivesWayToMatches) {
  Start({.rows = {"+ + #", "O22:4 + O47:2"}, .goals = "O47::2"});
  for (const Vec2i& cell : {Vec2i(0, 0), Vec2i(2, 0)}) {
    // The first match does nothing to the closed piece, the hit opens it, and the second match
    // counts. O22 thus goes from 4 to 2, and O47 from 2 to nothing.
    MatchBeside(cell);
    Hit(cell);
    MatchBeside(cell);
  }
  EXPECT_EQ(Goal("O47"), 1);
  StepSeconds(0.6f);
  // The goal has already dropped while the collected jewel box is still in flight.
  EXPECT_EQ(Game().GetCollectAnimationCount("O47"), 1);
  Settle();
  EXPECT_EQ(Text(), (Rows{"+ + #", "O22:2 + ."}));
  EXPECT_EQ(Goal("O47"), 1);
}

TEST_F(HitPointObstacles, AToolBoxGivesAToolForEveryHitPointAndNoneForItself) {
  // Without a parameter the box has four points. A hit of 3 gives 9 - 3 = 6, and the later hit of
  // 2 finds one tool, which gives 5 with nothing added for the box.
  Start({.rows = {"+ +", "O11 +"}, .goals = "O11::9"});
  EXPECT_EQ(ShownParts({0, 0}), "1234");
  Hit({1, 1}, 3);
  EXPECT_EQ(Goal("O11"), 6);
  EXPECT_EQ(ShownParts({0, 0}), "4");
  Hit({0, 0}, 2);
  Settle();
  EXPECT_EQ(Goal("O11"), 5);
  EXPECT_EQ(TextAt({0, 0}), ".");
}

TEST_F(HitPointObstacles, ATeddyBearBoxLosesItsDoorAtTheSecondHitAndIgnoresTapsWhileItShakes) {
  Start({.rows = {"+ + + +", "O27:O + O27 +"}});
  EXPECT_EQ(TextAt({2, 0}), "O27:X");
  EXPECT_EQ(ShownParts({2, 0}), "");
  Hit({0, 0});
  EXPECT_EQ(ShownParts({0, 0}), "Door");
  Hit({0, 0});
  EXPECT_EQ(ShownParts({0, 0}), "");

  // Clears the sounds of the two hits, so that the tap made during the shaking is judged alone. A
  // second later the same tap is heard, and neither tap costs a move.
  TakeSounds();
  Tap({1, 1});
  EXPECT_THAT(TakeSounds(), IsEmpty());
  StepSeconds(1);
  Tap({1, 1});
  EXPECT_THAT(TakeSounds(), ElementsAre("ob_teddy_bear_box_touch"));
  EXPECT_EQ(MovesLeft(), 99);
}

TEST_F(HitPointObstacles, ARopeTakesTheMatchOrMergeMeantForItsPiece) {
  // In each case the swap completes a row of reds that includes the roped one. The rope loses a
  // layer and its piece stays, even when that was the last layer. The third case lines up four
  // reds, and the roped one must not be drawn into the merge.
  const std::pair<Rows, std::string> cases[]{
      {{"# # R #", "R|O17:2 R B G"}, "R|O17:1"},
      {{"# # R #", "R|O17:1 R B G"}, "R"},
      {{"# # R #", "R|O17:2 R B R"}, "R|O17:1"},
  };
  for (const auto& [rows, roped] : cases) {
    Start({.rows = rows});
    Swap({2, 1}, {2, 0});
    Settle();
    EXPECT_EQ(TextAt({0, 0}), roped);
    EXPECT_NE(TextAt({1, 0}), "R");
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(HitPointObstacles, ARopedPieceFallsOnlyOnceItIsFree) {
  // The cell below is empty from the start, so only the rope holds the piece up. The hit removes
  // the rope and leaves the R to fall.
  Start({.rows = {"R|O17:1", "."}});
  Settle();
  EXPECT_EQ(Text(), (Rows{"R|O17:1", "."}));
  Hit({0, 1});
  Settle();
  EXPECT_EQ(Text(), (Rows{".", "R"}));
}

TEST_F(HitPointObstacles, OnlyAHitThatIsNotASpecialsVibrates) {
  Start({.rows = {"O1:3"}});
  // Taken before the hits. It is a reference, so both checks below see what has been played up to
  // that moment.
  const SimulatedHaptics& motor = Haptics::Simulate();
  Hit({0, 0});
  EXPECT_THAT(motor.played, IsEmpty());
  MatchBeside({0, 0});
  EXPECT_THAT(motor.played, ElementsAre(HapticPreset::LightImpact));
}

}  // namespace
}  // namespace Pebblegrid
