/*
 * Checks obstacles that answer to colour, by starting a small board from text rows, hitting or
 * matching beside a piece, and reading back text, sprites, sounds and goals. Rows are written from
 * the top down while cell y counts from the bottom, and "+" marks a cell covered by a larger
 * piece. Effects and sounds are read straight after a hit, whereas board text is mostly read after
 * Settle has let falls and delayed blasts finish.
 */
#include "Pebblegrid_InGame/obstacles/ObstacleFixture.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/render/SpriteRenderer.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ColoredObstacles : public ObstacleFixture {
protected:
  /// The names of the sprites that the four bulbs, cups or buttons of a piece show.
  std::string Quarters(Vec2i cell = {0, 0}) const {
    // Works backwards from the sprite that is showing to the name it is listed under. A quarter
    // whose sprite has no listed name adds nothing, so the result then has fewer than four words.
    const SpriteAssistant& view = *PieceAt(cell)->View()->SpriteAssistant();
    std::string names;
    for (int quarter = 0; quarter < 4; ++quarter)
      for (const auto& [name, sprite] : view.sprites)
        if (sprite == view.GetSpriteRenderer(quarter)->sprite) names += (names.empty() ? "" : " ") + name;
    return names;
  }
};

TEST_F(ColoredObstacles, ShortAndOddParametersFallBack) {
  // Missing places are filled one by one from the default: "PO" keeps its two letters and gains
  // "BY". Only one digit of "B12" is read, which gives "B1".
  const std::pair<std::string, std::string> cases[]{
      {"O2:", "R1"}, {"O2:G", "R1"},    {"O2:O3", "R1"}, {"O2:Ox", "R1"},   {"O2:Z2", "R2"},   {"O2:B12", "B1"},
      {"O28:", "R"}, {"O28:Blue", "R"}, {"O28:P", "P"},  {"O8:PO", "POBY"}, {"O23:P", "PGYB"}, {"O43:2", "4"}};
  for (const auto& [key, parameter] : cases) {
    Start({.rows = RowsAround(key)});
    EXPECT_EQ(PieceAt({0, 0})->Parameter(), parameter) << key;
  }
}

TEST_F(ColoredObstacles, AMalformedParameterIsRefusedWhenTheLevelLoads) {
  for (const std::string key : {"O2:Rx", "O8:RGBX", "O8:RGBYP", "O23:r", "O23:RGBYR", "O11:many"}) {
    GameJsonData level = TestLevel{.rows = {"+ +", "+ +"}}.ToRecord();
    // The blocks of the 2x2 board are one comma-separated string, so the three commas leave the
    // other three cells blank.
    level.board.blocks = key + ",,,";
    EXPECT_THAT([&] { Start(level, 1); }, testing::ThrowsMessage<FormatError>(testing::HasSubstr(key)));
  }
}

TEST_F(ColoredObstacles, OnlyBoxesOfTheMatchsColourAreHit) {
  // The swap makes R R R under the first three columns. O2:R3 drops to R2 and O28:R goes, while
  // O2:B1 is touched but keeps its point. The goal is written with B, yet the red O28 still lowers
  // it from 2 to 1.
  Start({.rows = {"O2:R3 O2:B1 O28:R O28:G", "R     R     B     R"}, .goals = "O28:B:2"});
  Swap({3, 0}, {2, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{"O2:R2 O2:B1 . .", ". . O28:G B"}));
  EXPECT_EQ(ShownParts({0, 1}), "2");
  EXPECT_EQ(Goal("O28"), 1);
}

TEST_F(ColoredObstacles, TheColourSpecialHitsNothingButASwitch) {
  for (const std::string key : {"O2:R1", "O28:R", "O43", "O8", "O23"}) {
    Start({.rows = RowsAround(key)});
    HitFrom({0, 0}, "S4");
    EXPECT_EQ(TakeSounds().size(), key == "O23" ? 1 : 0) << key;
  }
}

TEST_F(ColoredObstacles, BulbsMeetAMoveInTheColourShownAndChangeOnlyAfterOneThatStands) {
  Start({.rows = {"+   + # #", "O43 + # #", "R   R B R"}, .goals = "O43::4"});
  // This swap gives R B R R, which matches nothing, so the bulbs must keep their colour.
  Swap({1, 0}, {2, 0});
  Settle();
  EXPECT_EQ(Quarters({0, 1}), "R R R R");
  // Now the row reads R R R B. The match still meets red bulbs and puts one out, and only then do
  // they turn yellow.
  Swap({3, 0}, {2, 0});
  StepSeconds(1.5f);
  EXPECT_EQ(Goal("O43"), 3);
  EXPECT_EQ(Quarters({0, 1}), "Y Y Y Y");
  EXPECT_EQ(PieceAt({0, 1})->View()->SpriteAssistant()->GetAlpla(3), 1);

  // Two moves that come together change it once.
  for (const std::string lit : {"G G G G", "B B B B", "R R R R"}) {
    // Both events arrive two frames apart and must advance the colour by one step, not two. Three
    // rounds after yellow the cycle is back at red.
    Game().InvokeEvent(EventType::Click, {});
    StepFrames(2);
    Game().InvokeEvent(EventType::Swap, {});
    StepSeconds(0.5f);
    EXPECT_EQ(Quarters({0, 1}), lit);
  }
}

TEST_F(ColoredObstacles, BulbsGoOutInOrderAndEachCountsOnce) {
  Start({.rows = RowsAround("O43"), .goals = "O43::9"});
  Hit({0, 0}, 2);
  EXPECT_EQ(ShownParts({0, 0}), "34");
  EXPECT_THAT(EffectsAt({1, 1}, "O43"), ElementsAre("Crush-Bulb"));
  // Only two bulbs are left for a power of 5, so the goal falls by four in all, from 9 to 5.
  Hit({0, 0}, 5);
  EXPECT_THAT(EffectsAt({1, 0}, "O43"), ElementsAre("Crush-Bulb"));
  EXPECT_THAT(EffectsAt({0, 0}, "O43"), ElementsAre("Crush-All"));
  Settle();
  EXPECT_EQ(Goal("O43"), 5);

  // Drops the sounds recorded so far, so that the next check hears only what the Click event
  // causes after the piece has gone.
  TakeSounds();
  Game().InvokeEvent(EventType::Click, {});
  StepSeconds(0.5f);
  EXPECT_THAT(TakeSounds(), IsEmpty());
}

TEST_F(ColoredObstacles, APotionLosesOneCupToEachMatchOfItsColours) {
  Start({.rows = RowsAround("O8:RRGB"), .goals = "O8::9"});
  MatchBeside({1, 0}, "R");
  EXPECT_EQ(Quarters(), "None R G B");
  EXPECT_THAT(EffectsAt({0, 1}, "O8"), ElementsAre("R-Crush"));
  // The first R takes the last red cup; the second R and the P find none. With the earlier cup
  // that makes two, so the goal is 9 - 2 = 7.
  for (const char* color : {"R", "R", "P"}) MatchBeside({0, 0}, color);
  EXPECT_EQ(Quarters(), "None None G B");
  EXPECT_EQ(Goal("O8"), 7);

  Hit({0, 0}, 99);
  Settle();
  EXPECT_EQ(Goal("O8"), 5);
  EXPECT_EQ(TextAt({0, 0}), ".");
}

TEST_F(ColoredObstacles, ASwitchPressesAllButtonsOfAColourAndBlowsUpHalfASecondAfterTheLast) {
  Start({.rows = {"+ + # # #", "O23:RRYB + O1:1 O1:2 O1:1"}, .goals = "O23::2"});
  MatchBeside({0, 0}, "Y");
  EXPECT_EQ(Quarters(), "R R Y-Down B");
  // It has no purple button.
  MatchBeside({0, 0}, "P");
  MatchBeside({0, 0}, "P");
  EXPECT_EQ(Quarters(), "R-Down R-Down Y-Down B");

  // Blue is the last button still up, so this match starts the countdown. After 0.4 seconds the
  // switch has left its cells but the boxes are whole. The blast then reaches two cells to the
  // right, taking O1:1 and one point of O1:2, and stops short of the last box.
  MatchBeside({0, 0}, "B");
  StepSeconds(0.4f);
  EXPECT_EQ(Text().back(), ". . O1:1 O1:2 O1:1");
  Settle();
  EXPECT_EQ(Text().back(), ". . . O1:1 O1:1");
  EXPECT_EQ(Goal("O23"), 1);
}

}  // namespace
}  // namespace Pebblegrid
