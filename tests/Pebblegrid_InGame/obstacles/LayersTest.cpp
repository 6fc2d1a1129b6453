/*
 * Plays small levels whose cells stack a floor, a piece and an overlay, and checks what matches,
 * specials, boosters and collected reds do to each layer. Start takes the rows from the top down,
 * with `|` between the layers of a cell and `+` where a larger piece reaches, while cells are
 * counted from the lower left. A test then acts through Swap, Tap, Hit or CollectRed, lets time
 * pass with Settle or the Step calls, and reads the board back through Floors, Joins, Text or
 * Goal. Goal gives what is left to collect, so it falls as pieces count. A second Start within a
 * test lays out a fresh level.
 */
#include <algorithm>

#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Pebblegrid_InGame/goals/CollectInfo.h"
#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/Event.h"
#include "Platform/render/TextRenderer.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

class Layers : public BoardFixture {
protected:
  /// One letter a cell: the floor's hit points, `p` for paint, `.` for no floor.
  Rows Floors() const {
    Rows rows;
    // Runs from the top row down, so that the result lines up with the rows given to Start.
    for (int y = Board().map.size.y - 1; y >= 0; --y) {
      std::string& row = rows.emplace_back();
      for (int x = 0; x < Board().map.size.x; ++x) {
        // A cell may have no slot at all, and PieceAt is asked only where there is one. Both a
        // missing slot and a bare cell read as `.`.
        const BlockPtr floor = Board().GetSlot({x, y}) ? PieceAt({x, y}, Layer::Floor) : nullptr;
        row += !floor ? "." : floor->IsSpread() ? "p" : std::to_string(floor->level);
      }
    }
    return rows;
  }

  /// The joins that a cell of a patch shows.
  std::string Joins(Vec2i cell, Layer layer) const {
    std::string shown;
    // The order of the names fixes the order in the result, so a cell with all three reads
    // "UpRightCorner".
    for (const std::string name : {"Up", "Right", "Corner"})
      if (PieceAt(cell, layer)->View()->GetNode().Find(name)->IsActiveSelf()) shown += name;
    return shown;
  }

  std::string TagText(Vec2i cell) const {
    return (*PieceAt(cell, Layer::Overlay)->View()->Entity())["tag_count_h_3"]->Get<TextRenderer>()->text;
  }

  void CollectRed() { Game().Collect("NR", CollectInfo(BlockKey("N:R").GetNewBlock(), Vec3(0))); }
};

TEST_F(Layers, AMatchWearsTheGrassUnderItAndNothingElse) {
  // The match ends up on cells 0 to 2. The grass of cell 0 goes, that of cell 1 drops from 2 to 1,
  // and F3 in cell 2 keeps its point, as does the grass under the green piece and under O1.
  Start({.rows = {"F1:1|R F1:2|R F3:1|G F1:1|R F1:1|O1:1"}, .goals = "F1::9"});
  Swap({3, 0}, {2, 0});
  Settle();
  EXPECT_EQ(Floors(), Rows{".1111"});
  // O1 takes the first hit and shields the grass, which only the second hit reaches.
  Hit({4, 0});
  Settle();
  EXPECT_EQ(TextAt({4, 0}), "F1:1");
  Hit({4, 0});
  Settle();
  // Only grass that is gone counts, not a lost point: cells 0 and 4 take the goal from 9 to 7, and
  // cell 1 adds nothing.
  EXPECT_EQ(Goal("F1"), 7);
}

// A piece that hides asks its cell what lies beneath it only where the board counts a floor piece.
TEST_F(Layers, TheBoardCountsTheFloorsOfItsCellsAsTheyWearAwayAndOnTheNextLevel) {
  const auto floorsShown = [this] {
    int count = 0;
    // Counts characters, which equals cells only while a floor's hit points have a single digit.
    for (const std::string& row : Floors())
      count += static_cast<int>(std::ranges::count_if(row, [](char c) { return c != '.'; }));
    return count;
  };
  Start({.rows = {"F1:1|R F1:2|R F3:1|G F1:1|R F1:1|O1:1"}, .goals = "F1::9"});
  EXPECT_EQ(Board().FloorPieces(), 5);
  Swap({3, 0}, {2, 0});
  Settle();
  EXPECT_EQ(Board().FloorPieces(), floorsShown());
  for (int hit = 0; hit < 2; ++hit) {
    Hit({4, 0});
    Settle();
  }
  // Five floors, less the one under the match and the one in cell 4 that the second hit wears
  // away.
  EXPECT_EQ(Board().FloorPieces(), 3);
  EXPECT_EQ(Board().FloorPieces(), floorsShown());

  // The last floor worn away, the board's pieces hide without asking their cells; the next board counts its own.
  Start({.rows = {"F1:1|R R G R"}, .goals = "F1::9"});
  EXPECT_EQ(Board().FloorPieces(), 1);
  Swap({2, 0}, {3, 0});
  Settle();
  EXPECT_EQ(Board().FloorPieces(), 0);
  EXPECT_EQ(Goal("F1"), 8);
  Hit({1, 0});
  Settle();
  Start({.rows = {"F1:2|R F1:1|G B"}, .goals = "F1::9"});
  EXPECT_EQ(Board().FloorPieces(), 2);
}

TEST_F(Layers, ARocketCracksMarbleAndBreaksCoversButNotWhatIsUnderThem) {
  Start({.rows = {"S1:H F3:2|R F3:1 G|V3 B|V1"}, .goals = "F3::9,V3::9,V1::9"});
  Tap({0, 0});
  Settle();
  // F3:2 loses one point along with the red piece on it, F3:1 goes, and the green and blue pieces
  // outlive their covers. Each of the three goals therefore falls by exactly one.
  EXPECT_EQ(Text(), Rows{". F3:1 . G B"});
  for (const char* key : {"F3", "V3", "V1"}) EXPECT_EQ(Goal(key), 8) << key;
}

TEST_F(Layers, AFallenWallGrowsGrassAndKeepsItsGoalOpen) {
  Start({.rows = {". . . .", "+ + F3:1 .", "O36:2 + F2 F1:1", "F1:1 F1:2 . ."}, .goals = "F1::0,O36::1"});
  Hit({1, 2});
  Settle();
  EXPECT_EQ(TextAt({0, 1}), "O36:1");
  Hit({0, 1});
  Settle();
  // The wall stood on columns 0 and 1 of rows 1 and 2. Grass of two points now covers those cells
  // and the ring around them as far as the board reaches, raising F1:1 in the corner to 2. F3 and
  // the paint stay as they were, and so does the grass in column 3.
  EXPECT_EQ(Floors(), (Rows{"222.", "221.", "22p1", "222."}));
  // Grass that grows adds to the goal, which started at 0. Twelve cells are reached, of which two
  // already had grass, one has F3 and one has paint, which leaves 8 new ones. This keeps the level
  // in play although the wall's own goal is met.
  EXPECT_EQ(Goal("F1"), 8);
  EXPECT_EQ(Goal("O36"), 0);
  EXPECT_EQ(Game().state, GameState::Play);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Layers, SlimeFreezesItsPieceUntilAMatchBesideItClearsIt) {
  Start({.rows = {"B B B|V1 R R G R|V3 R"}, .goals = "V1::2,N:B:9"});
  Swap({2, 0}, {3, 0});
  Settle();
  EXPECT_EQ(MovesLeft(), 99);

  Start({.rows = {"B B B|V1 R G R G|V3", "O15 O15 O15 O15 R O15 O15"}, .goals = "V1::2,N:B:9"});
  // Puts a red between the reds of columns 3 and 5. The match lies beside V1 on the left and V3 on
  // the right, but only V1 is cleared by it.
  Swap({4, 0}, {4, 1});
  ASSERT_TRUE(StepUntil([&] { return Goal("V1") == 1; }, 2));
  // The freed blue piece does not match at once: 0.7 seconds after its slime has counted, the blue
  // goal is still untouched, and the three blues go only later.
  StepSeconds(0.7f);
  EXPECT_EQ(Goal("NB"), 9);
  Settle();
  EXPECT_EQ(Goal("NB"), 6);
  EXPECT_EQ(TextAt({6, 1}), "G|V3");
}

TEST_F(Layers, PiecesFallThroughSlimeAndVents) {
  Start({.rows = {"R G", "V1 V3", "V1 V3"}});
  Settle();
  EXPECT_EQ(Text(), (Rows{". .", "V1 V3", "R|V1 G|V3"}));
}

TEST_F(Layers, APatchJoinsWhereItsCellsMeet) {
  Start({.rows = {"V1 V1", "V1 V1"}});
  StepFrames(2);
  EXPECT_EQ(Joins({0, 0}, Layer::Overlay), "UpRightCorner");
  // A cell shows joins only upwards and to the right, so the upper left cell has just "Right" and
  // nothing for the neighbour below it.
  EXPECT_EQ(Joins({0, 1}, Layer::Overlay), "Right");
  Hit({1, 1});
  Settle();
  // The corner needs all four cells of the square. With the upper right one gone, the lower left
  // cell still joins both its neighbours but loses the corner.
  EXPECT_EQ(Joins({0, 0}, Layer::Overlay), "UpRight");
  EXPECT_EQ(Joins({0, 1}, Layer::Overlay), "");
  EXPECT_EQ(Joins({1, 0}, Layer::Overlay), "");

  Start({.rows = {"F2 .", "F2 F2"}});
  StepFrames(2);
  // A floor laid during play must also reshape the cells around it, here to the left and below.
  Board().CreateBlock({1, 1}, "F2", "");
  StepFrames(2);
  EXPECT_EQ(Joins({0, 0}, Layer::Floor), "UpRightCorner");
  EXPECT_EQ(Joins({1, 0}, Layer::Floor), "Up");
}

// A cell asked for its shape again finds its joins afresh where something else has set its flags since, within the
// frame of its last shaping or later, and keeps them where nothing has.
TEST_F(Layers, APatchCellAskedAgainShowsItsJoinsWhateverSetItsFlagsSince) {
  Start({.rows = {"V1 V1", "V1 V1"}});
  StepFrames(2);
  const BlockPtr cell = PieceAt({0, 0}, Layer::Overlay);
  Animator& animator = *cell->View()->Animator();
  const auto askAgain = [&] { cell->SetShape(*cell->View(), {0, 0}); };
  for (const bool isSameFrame : {false, true}) {
    SCOPED_TRACE(isSameFrame ? "within the frame" : "a frame later");
    askAgain();
    if (!isSameFrame) StepFrames();
    animator.SetBool("ExistUp", false);
    animator.SetBool("ExistUpRight", false);
    // Read without stepping a frame, to show that the flags have really undone two joins before
    // the cell is asked again.
    EXPECT_EQ(Joins({0, 0}, Layer::Overlay), "Right");
    askAgain();
    StepFrames();
    EXPECT_EQ(Joins({0, 0}, Layer::Overlay), "UpRightCorner");
  }
  const int entered = animator.StatesEntered(1);
  askAgain();
  askAgain();
  StepFrames();
  EXPECT_EQ(Joins({0, 0}, Layer::Overlay), "UpRightCorner");
  // The joins alone would look the same if the animation had started over, so the count of states
  // entered must stand still too.
  EXPECT_EQ(animator.StatesEntered(1), entered);
}

// A spread paints hundreds of cells in a frame: their bursts are one effect, on the first cell, with a place for each.
TEST_F(Layers, PaintLaidOnManyCellsInAFrameShowsOneBurstWithAPlaceForEach) {
  Start({.rows = {"F2 . . ."}, .goals = "F2::50"});
  StepFrames(2);
  for (const int x : {1, 2, 3}) Board().CreateBlock({x, 0}, "F2", "");
  StepFrames(1);
  const auto systemAt = [this](int x) {
    return Board().GetSlot({x, 0})->GetNode().GetInChildren<ParticleSystem>(Include::Inactive);
  };
  ASSERT_TRUE(systemAt(1));
  // Two copies and the system itself make three places, one for each painted cell.
  EXPECT_EQ(systemAt(1)->copies.size(), 2u);
  EXPECT_FALSE(systemAt(2));
  EXPECT_FALSE(systemAt(3));
  // The cell that was painted from the start does not count; the three new ones take 50 to 47.
  EXPECT_EQ(Goal("F2"), 47);
}

TEST_F(Layers, PaintSpreadsWithWhatTouchesItAndEachNewCellCountsOnce) {
  // These helpers return the move as a closure to be run once the case's level has started. The
  // closure copies the cells, because the helper's own parameters are gone by then.
  const auto swap = [this](Vec2i from, Vec2i to) { return [=, this] { Swap(from, to); }; };
  const auto tap = [this](Vec2i cell) { return [=, this] { Tap(cell); }; };
  const auto use = [this](BoosterType type, Vec2i cell) { return [=, this] { Board().CreateBooster(cell, type); }; };
  const struct {
    const char* name;
    Rows rows;
    Action move;
    Rows floors;
  } cases[] = {
      {"a match on paint", {"F2|R R G R"}, swap({3, 0}, {2, 0}), {"ppp."}},
      {"a match beside paint", {"F2|B R R G R"}, swap({4, 0}, {3, 0}), {"p...."}},
      {"a piece swapped off paint", {"R R G F2|R"}, swap({3, 0}, {2, 0}), {"pppp"}},
      {"a refused swap", {"R G F2|B"}, swap({2, 0}, {1, 0}), {"..p"}},
      {"a match over grass", {"F2|R F1:2|R G R"}, swap({3, 0}, {2, 0}), {"p1p."}},
      {"a merge", {". . R .", "F2|R R G R"}, swap({2, 1}, {2, 0}), {"....", "pppp"}},
      {"a rocket on paint", {"R F2|S1:H G|V3 O1:1 . B"}, tap({1, 0}), {"pp..pp"}},
      {"a rocket that meets paint", {"S1:H R F2|G B ."}, tap({0, 0}), {"..ppp"}},
      {"a rocket swapped off paint", {"R G F2|S1:H B"}, swap({2, 0}, {1, 0}), {"pppp"}},
      {"a bomb on paint", {"R G B F2|S3 R . B"}, tap({3, 0}), {".ppppp."}},
      {"a bomb beside paint", {"R G S3 F2|B R G"}, tap({2, 0}), {"...pp."}},
      {"two rockets", {"R F2|S1:H S1:V G"}, swap({1, 0}, {2, 0}), {"pppp"}},
      {"two bombs", {"R G F2|S3 S3 B"}, swap({2, 0}, {3, 0}), {"ppppp"}},
      {"a bomb and a rocket", {"R G S3 F2|S1:V B"}, swap({2, 0}, {3, 0}), {"ppppp"}},
      {"a rainbow ball", {"F2|S4 R G R B R"}, tap({0, 0}), {"pp.p.p"}},
      {"two rainbow balls", {"R F2|S4 S4 G B"}, swap({1, 0}, {2, 0}), {"ppppp"}},
      {"a missile", {"F2|S2 R # G"}, tap({0, 0}), {"pp.p"}},
      {"a missile with a row rocket",
       {"R G B Y", "# # # #", "S1:H F2|S2 # #"},
       swap({0, 0}, {1, 0}),
       {"pppp", "....", "pp.."}},
      {"the same from a bare cell",
       {"R G B Y", "# # # #", "S1:H S2 # F2"},
       swap({0, 0}, {1, 0}),
       {"....", "....", "...p"}},
      {"a missile with a column rocket",
       {"# # # R", "# # # G", "S2 F2|S1:V # B"},
       swap({0, 0}, {1, 0}),
       {"...p", "...p", "pp.p"}},
      {"a missile with a bomb", {"S3 F2|S2 # # R G B"}, swap({0, 0}, {1, 0}), {"pp..ppp"}},
      {"darts", {"R F2|G B ."}, use(BoosterType::Darts, {0, 0}), {".ppp"}},
      {"the roller", {"R", "F2|G", "B"}, use(BoosterType::Roller, {0, 0}), {"p", "p", "."}},
      {"the hammer", {"R F2 B"}, use(BoosterType::Hammer, {1, 0}), {".p."}},
  };
  const auto painted = [this] { return static_cast<int>(Board().GetBlocks(BlockKey("F2")).size()); };
  for (const auto& [name, rows, move, floors] : cases) {
    SCOPED_TRACE(name);
    Start({.rows = rows, .goals = "F2::50"});
    // Paint laid by the level itself is counted first, so that only new cells are compared with
    // the fall of the goal.
    const int before = painted();
    move();
    Settle();
    EXPECT_EQ(Floors(), floors);
    EXPECT_EQ(50 - Goal("F2"), painted() - before);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(Layers, ACurtainShieldsItsCellsAndOpensOnceItsCountHasLanded) {
  Start({.rows = {". G .", ". Y .", "S1:H B|V2:1_3_R_2 G"}, .goals = "V2::2"});
  Tap({0, 0});
  Settle();
  // The curtain covers one column by three rows, up from its anchor. The rocket takes the green
  // piece behind it but leaves the blue one that the curtain shields.
  EXPECT_EQ(Text(), (Rows{". G|+ .", ". Y|+ .", ". B|V2:1_3_R_2 ."}));

  // One red more than the curtain needs. The tag still shows 2 right after, since the reds count
  // only once they land, and the third must not take it below 0.
  for (int red = 0; red < 3; ++red) CollectRed();
  EXPECT_EQ(TagText({1, 0}), "2");
  ASSERT_TRUE(StepUntil([&] { return TagText({1, 0}) == "0"; }, 3));
  // Reaching 0 is not yet opening: the goal falls only after the curtain is gone.
  EXPECT_EQ(Goal("V2"), 2);
  Settle();
  EXPECT_EQ(Goal("V2"), 1);
  EXPECT_FALSE(PieceAt({1, 2}, Layer::Overlay));
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Layers, CurtainsOfOneColourCountOneAtATimeAndFreedPiecesMatch) {
  Start({.rows = {"B G", "B Y", "B|V2:1_3_R_1 G|V2:1_3_R_2"}, .goals = "N:B:9"});
  CollectRed();
  CollectRed();
  Settle();
  EXPECT_EQ(Goal("NB"), 6);
  // Both curtains wait for red. The first red opens the left one and the second takes the right
  // one from 2 to 1; had each red counted for both, the right one would be at 0.
  EXPECT_EQ(TagText({1, 0}), "1");
}

TEST_F(Layers, ACurtainOpenedByTheLastMoveWinsTheLevel) {
  Start({.rows = {"G # # # #", "Y # # # #", "B|V2:1_3_R_3 R R G R"}, .goals = "V2::1", .moves = 1});
  Swap({4, 0}, {3, 0});
  // The three reds of the match are just what the curtain needs. They land after the only move is
  // spent, so the level must not be lost before they do.
  Settle();
  EXPECT_TRUE(Game().isSuccess);
}

TEST_F(Layers, ACurtainIgnoresWhatIsCollectedAfterTheGameHasStopped) {
  Start({.rows = {"G", "Y", "B|V2:1_3_R_1"}, .goals = "V2::2"});
  Game().SetState(GameState::Fail);
  Settle();
  CollectRed();
  Game().SetState(GameState::Play);
  CollectRed();
  Settle();
  EXPECT_EQ(Goal("V2"), 1);
}

TEST_F(Layers, AMalformedParameterIsRefusedWhenTheLevelLoads) {
  // These throw: a missing field, a size of 1 by 2, 1 by 12 or 0 by 3, an unknown colour, or a
  // count that is no number.
  for (const char* key :
       {"V2:1_3_R", "V2:1_2_R_5", "V2:1_12_R_5", "V2:0_3_R_5", "V2:1_3_Q_5", "V2:1_3_R_x", "O46:Rx", "O20:R", "O20:Rx"})
    EXPECT_THROW(Start({.rows = {".", ".", key}}), FormatError) << key;
  // These are read with defaults instead: a bare number for V2 gives the whole default, O46
  // without a number gets R1, and O46 with an unknown colour keeps its number and turns to R.
  for (const auto& [key, read] : {std::pair("V2:7", "3_3_R_1"), {"O46:G", "R1"}, {"O46:Q2", "R2"}})
    EXPECT_EQ(BlockKey(key).GetNewBlock()->Parameter(), read);
}

}  // namespace
}  // namespace Pebblegrid
