/*
 * Builds boards from short text levels and checks how they are filled, replaced and searched, and
 * how a floor spreads over them. Typically a test starts a board, acts on it through Board(),
 * Cell() or PieceAt(), and compares the text form or the cells found. Nodes are reused from board
 * to board, so some tests start a second board in the middle of an action and check that nothing
 * of the old state remains. The spread is checked on drawn examples and then on random boards
 * against a plain model.
 */
#include <random>

#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/ProbeFixture.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using Building = ProbeFixture;
using Queries = ProbeFixture;

// A null cell is written as "-", so that gaps in a result show. x and y stand together without a
// mark, which is clear only while both have one digit.
std::string Positions(const std::vector<SlotObject*>& cells) {
  std::string text;
  for (const SlotObject* cell : cells) text += cell ? fmt::format("{}{} ", cell->index.x, cell->index.y) : "- ";
  return text;
}

TEST_F(Building, ARandomBoardIsFullWithAMoveAndNoMatch) {
  std::set<Rows> boards;
  for (const int seed : {1, 2, 3, 4, 5, 6, 1}) {
    Start({.rows = TestLevel::RandomRows(5, 5), .spawns = "R G B Y P O", .seed = seed});
    EXPECT_EQ(Board().GetBlocks().size(), 25u);
    EXPECT_TRUE(IsSettledAndClean());
    EXPECT_FALSE(ShuffleAssistant::IsNeedShuffle());
    boards.insert(Text());
  }
  // Seven boards come from six different seeds: the repeated seed 1 gives the same board again,
  // and the others all differ.
  EXPECT_EQ(boards.size(), 6u);
}

TEST_F(Building, ACellWhereEveryColourWouldMatchStartsEmpty) {
  Start({.rows = {"R R ? G G"}, .spawns = "R G"});
  // R would make three with the left pair and G with the right pair, so no colour is left for the
  // middle.
  EXPECT_EQ(Text(), Rows{"R R . G G"});
  EXPECT_FALSE(Board().blocks.contains("X"));
}

TEST_F(Building, TheRandomFillUsesUpAllowancesButPlacedPiecesDoNot) {
  Start({.rows = {"R # ? # ? # ?"}, .spawns = "N:R:10:2:1"});
  // Two of the three open cells are filled. If the placed red counted too, only one would be; the
  // holes keep the reds from matching.
  EXPECT_EQ(Text(), Rows{"R # R # R # ."});
}

TEST_F(Building, APieceWithoutAColourKeepsTheOneThatItDraws) {
  Start({.rows = {"."}});
  // A single round could pass by luck if the colour were drawn again, so several are played.
  for (int i = 0; i < 5; ++i) {
    const BlockPtr piece = BlockKey("N").GetNewBlock();
    const std::string drawn = piece->Parameter();
    Board().CreateBlock({0, 0}, piece);
    EXPECT_EQ(TextAt({0, 0}), drawn);
    piece->obj->Delete(false);
  }
}

TEST_F(Building, EachCellIsFedByTheNearestSpawnerAboveIt) {
  Start({.rows = {"R", "G", "B", "Y", "#", "P"}, .spawns = "R", .spawners = "0:5-N:R,0:3-N:R"});
  const std::vector<BlockGenerator*> spawners = Board().GetGenerators();
  EXPECT_EQ(Cell({0, 4}).closestGenerator, spawners.at(0));
  EXPECT_EQ(Cell({0, 2}).closestGenerator, spawners.at(1));
  // The hole at (0, 1) cuts this cell off from both spawners.
  EXPECT_FALSE(Cell({0, 0}).closestGenerator);
}

TEST_F(Building, APieceNeedsRoomInItsLayer) {
  Start({.rows = {"R # ~ Q:seal"}});
  // A taken cell, a hole, a "~" cell, a sealed cell and a place past the edge all give null,
  // whereas an unknown kind below is an error.
  for (const int x : {0, 1, 2, 3, 4}) EXPECT_EQ(Board().CreateBlock({x, 0}, "N", "G"), nullptr) << x;
  EXPECT_THROW(Board().CreateBlock({0, 0}, "nothing", ""), FormatError);
  EXPECT_THROW(Board().CreateEffect({0, 0}, "nothing"), FormatError);
  EXPECT_NE(Board().CreateBlock({0, 0}, "Q", "floor"), nullptr);

  // Once the game has stopped the seal no longer refuses: the same call gave null above.
  Game().state = GameState::Stop;
  EXPECT_NE(Board().CreateBlock({3, 0}, "N", "G"), nullptr);
}

// A piece's view is the one that the catalogue names for its kind when the piece is made, after the kind's entry is
// replaced or an entry before it is taken out, as well as in a run of pieces of one kind.
TEST_F(Building, APieceHasTheViewThatTheCatalogueNamesWhenItIsMade) {
  Start({.rows = {". . . ."}});
  Dictionary_Block_ResourceObject& views = Board().objects.blocks;
  const Dictionary_Block_ResourceObject shipped = views;
  const std::string plain = Dictionary_Block_ResourceObject::GetTypeName(typeid(Block_Normal));
  const Template usual = views.GetValue(typeid(Block_Normal));
  const Template marked("Marked", [](Node& root) { root.Add<ResourceObject>(); });
  ASSERT_NE(views.begin()->first, plain);
  // Gives the template that the view was made from, or an empty one if no piece was made, so that
  // a refused piece fails the comparison.
  const auto viewMadeAt = [&](int x) {
    const BlockObject* made = Board().CreateBlock({x, 0}, "N", "G");
    return made ? ObjectGenerator::Instance().GetOriginObject(&made->resourceObject->GetNode()) : Template();
  };
  EXPECT_EQ(viewMadeAt(0), usual);
  views[plain] = marked;
  EXPECT_EQ(viewMadeAt(1), marked);
  // The entry taken out is not the wanted one, as asserted above, but its going can shift the
  // others, so a remembered position would no longer fit.
  views.erase(views.begin()->first);
  EXPECT_EQ(viewMadeAt(2), marked);
  views = shipped;
  EXPECT_EQ(viewMadeAt(3), usual);
}

TEST_F(Building, AChildPieceWithoutAnOwnerIsAFormatError) {
  EXPECT_THAT([&] { Start({.rows = {"C1:"}}); }, ThrowsMessage<FormatError>(HasSubstr("board.blocks")));
}

TEST_F(Building, AFailedBuildLeavesNoBoard) {
  MapData level = TestLevel{.rows = {"R G"}}.ToRecord().ConvertToData();
  // The cell already holds a G in the same layer, so the second piece finds no room and the build
  // fails.
  level.blocks[{1, 0}].blocks.emplace_back("N:B");
  EXPECT_THAT([&] { Board().Initialize(level); }, ThrowsMessage<FormatError>(HasSubstr("board.blocks")));
  EXPECT_TRUE(Board().GetSlots().empty());
  EXPECT_TRUE(Board().GetBlocks().empty());

  level.slots = {};
  EXPECT_THAT([&] { Board().Initialize(level); }, ThrowsMessage<FormatError>(HasSubstr("board.slots")));
  StepFrames(2);
}

TEST_F(Building, AReplacedBoardStopsAtOnce) {
  Start({.rows = {"Q:crate ."}, .spawns = "G"});
  const auto old = ProbeAt({0, 0});
  EXPECT_TRUE(old->isListed);
  // The effect of this crush is still due when the board is replaced. Settle below outlasts the
  // delay, so a late effect could strike the new crate in the same cell.
  Cell({0, 0}).info->OnCrush({.effectDelay = 0.01f});

  Start({.rows = {"Q:crate ."}});
  // The shared pointer keeps the old crate's data alive, so it can still be asked after its board
  // has gone.
  EXPECT_FALSE(old->isListed);
  EXPECT_FALSE(old->obj);
  Settle();
  EXPECT_EQ(Text(), Rows{"Q:crate ."});
}

TEST_F(Building, ANewBoardTakesTheOldOnesCellsAndViewsAsGoodAsNew) {
  // Checks that the cells are in their starting state and gives references to their nodes and
  // views, which turn false once a node is destroyed.
  const auto parts = [&] {
    std::vector<Ref<Node>> found;
    for (const SlotObject* cell : Board().GetSlots()) {
      Node& view = cell->resourceObject->GetNode();
      EXPECT_EQ(view.Parent(), &cell->GetNode());
      EXPECT_TRUE(view.IsActiveInHierarchy());
      EXPECT_EQ(view.LocalPosition(), Vec3(0));
      EXPECT_FALSE(cell->IsLocked());
      found.emplace_back(cell->GetNode());
      found.emplace_back(view);
    }
    return found;
  };
  // Both boards have four plain cells, one "@" and one hole, so the second can be made wholly from
  // the parts of the first. The cell (0, 1) gets two spawners, and both have to go.
  Start({.rows = {"R G @", "G R #"}, .spawns = "Y", .spawners = "0:1-N:Y,0:1-N:Y,2:1-N:Y"});
  const std::vector<Ref<Node>> oldParts = parts();
  // Leaves a locked cell and an unfinished hit for the new board to clear away.
  Cell({1, 0}).SetState(SlotObject::SlotState::Transform);
  Hit({0, 1});
  StepFrames(1);

  Start({.rows = {"R @ G", "# G R"}});
  parts();
  // The "@" has moved from (2, 1) to (1, 1), so the views must follow the kind of the cell and not
  // its place.
  EXPECT_NE(Cell({1, 1}).resourceObject->GetNode().Get<SpriteAssistant>(), nullptr);
  EXPECT_EQ(Cell({0, 1}).resourceObject->GetNode().Get<SpriteAssistant>(), nullptr);
  Settle();
  for (const Ref<Node>& part : oldParts) EXPECT_TRUE(part) << "made again";
  for (const SlotObject* cell : Board().GetSlots()) EXPECT_TRUE(cell->GetNode().GetAll<BlockGenerator>().empty());
  EXPECT_EQ(Text(), (Rows{"R @ G", "# G R"}));
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Queries, FindCellsByLineAndArea) {
  Start({.rows = {"# G B", "Y # P", "R G B"}});
  const BoardManager& board = Board();
  // The search begins at the left of the top row, where (0, 2) is a hole.
  EXPECT_EQ(board.GetFirstSlot()->index, Vec2i(1, 2));
  EXPECT_EQ(Positions(board.GetSlots(true, 1)), "12 10 ");
  EXPECT_EQ(Positions(board.GetSlots(false, 1)), "01 21 ");
  // The line from a cell leaves out the start and gives null for a hole, while the whole rows and
  // columns above skip holes.
  EXPECT_EQ(Positions(board.GetSlots({0, 1}, Direction::Right, true)), "- 21 ");
  // The end of a range is not included: y reaches 1 but not 2. The centre (1, 0) is left out, (1,
  // 1) is a hole, and whatever lies beyond the board is dropped.
  EXPECT_EQ(Positions(board.GetSlots({1, 0}, {-1, 2}, {-1, 2}, true)), "00 01 20 21 ");
  EXPECT_EQ(Positions(board.GetSlots({1, 1}, {-5, 10}, {-4, 9}, false)), "00 01 10 12 20 21 22 ");
  EXPECT_EQ(Positions(board.GetSlots({0, 0}, {3, 2}, {0, 0}, false)), "");
  // A line ends before the first hole, so to the right of (0, 1) it ends at its start although (2,
  // 1) lies beyond. A line that starts in a hole has no end.
  EXPECT_EQ(Positions({board.GetSlotEndOfLine({0, 0}, Direction::Up), board.GetSlotEndOfLine({0, 1}, Direction::Right),
                       board.GetSlotEndOfLine({1, 1}, Direction::Up)}),
            "01 01 - ");
}

TEST_F(Queries, FindPiecesWithOrWithoutTheCoveredOnes) {
  Start({.rows = {"R|Q:cover G Q:crate3 Q:crate2"}});
  EXPECT_EQ(Board().GetBlocks(BlockKey("N")).size(), 2u);
  EXPECT_EQ(Board().GetBlocks(BlockKey("N:R")).size(), 1u);
  EXPECT_EQ(Board().GetBlocks(BlockKey("N:R"), true).size(), 0u);
  // Five pieces give two entries, one for N and one for Q.
  EXPECT_EQ(Board().GetBlockListInBoard().size(), 2u);

  const MissionCostInfo cost = Board().GetMissionCostInfo(*PieceAt({2, 0}));
  // The two crates count with 3 + 2 = 5; the cover does not, though it is a Q as well.
  EXPECT_EQ(std::pair(cost.blockCount, cost.missionCost), std::pair(2, 5));

  EXPECT_TRUE(Board().IsExistNormalBlockInBoard());
  PieceAt({1, 0})->obj->Delete(false);
  // The red is still there, but a covered piece does not count.
  EXPECT_FALSE(Board().IsExistNormalBlockInBoard());
}

TEST_F(Queries, PiecesThatLeaveKeepTheRestInTheOrderTheyWerePlaced) {
  Start({.rows = {"R G B Y P O Q:crate"}});
  const auto order = [&] {
    std::string text;
    for (const BlockObject* piece : Board().GetBlocks(BlockKey("N"))) text += TextAt(piece->slot->index) + " ";
    return text;
  };
  const std::shared_ptr<Block_Probe> crate = ProbeAt({6, 0});
  crate->obj->Delete(false);
  EXPECT_FALSE(crate->isListed);
  EXPECT_EQ(Board().GetBlockListInBoard().size(), 1u);

  // More than half of them leave, and the board's late pass closes the list's gaps up between two of them.
  const std::pair<int, const char*> steps[] = {{2, "R G Y P O "}, {0, "G Y P O "}, {4, "G Y O "},
                                               {1, "Y O "},       {5, "Y "},       {3, ""}};
  for (const auto& [x, left] : steps) {
    PieceAt({x, 0})->obj->Delete(false);
    EXPECT_EQ(order(), left) << "after the piece at " << x << " left";
    if (x == 1) StepFrames(1);
  }
  EXPECT_TRUE(Board().GetBlockListInBoard().empty());

  // B goes in first although it stands further right, so the order follows the placing and not the
  // cells.
  Board().CreateBlock({3, 0}, BlockKey("N:B"));
  Board().CreateBlock({1, 0}, BlockKey("N:R"));
  EXPECT_EQ(order(), "B R ");
  EXPECT_TRUE(IsSettledAndClean());
}

TEST(WorkingActivatesTest, MembersThatLeaveKeepTheRestInTheOrderTheyBegan) {
  struct Idle : Activate {
    Routine ActivateCoroutine() override { co_return; }
  };
  std::vector<Idle*> made;
  for (int i = 0; i < 6; ++i) made.push_back(&Node::Create(std::to_string(i)).Add<Idle>());
  WorkingActivates working;
  // A member that left can still show up as an empty reference until the gaps are closed, so those
  // are skipped.
  const auto order = [&] {
    std::string text;
    for (const Ref<Activate>& member : working)
      if (member) text += member->GetNode().name + " ";
    return text;
  };
  for (Idle* activate : made) EXPECT_TRUE(working.insert(activate));
  EXPECT_FALSE(working.insert(made[3])) << "a member enters once";

  // More than half of them leave, so the list also closes up its gaps on the way, and a place noted before that must
  // not be trusted after it.
  const std::pair<int, const char*> steps[] = {{2, "0 1 3 4 5 "}, {0, "1 3 4 5 "}, {4, "1 3 5 "}, {1, "3 5 "}};
  for (const auto& [at, left] : steps) {
    EXPECT_TRUE(working.erase(made[at]));
    EXPECT_FALSE(working.erase(made[at])) << "a member leaves once";
    EXPECT_FALSE(working.contains(made[at]));
    EXPECT_EQ(order(), left) << "after " << at << " left";
    EXPECT_EQ(working.size(), static_cast<size_t>(std::ranges::count(std::string_view(left), ' ')));
  }
  EXPECT_TRUE(working.contains(made[3]) && working.contains(made[5]));
  EXPECT_TRUE(working.insert(made[0]));
  EXPECT_EQ(order(), "3 5 0 ");
  working.clear();
  EXPECT_TRUE(working.empty());
  EXPECT_FALSE(working.contains(made[3])) << "a place from before the clearing points nowhere";
  EXPECT_TRUE(working.insert(made[5]));
  EXPECT_FALSE(working.contains(made[3])) << "nor at the member that took it";
  // There is no fixture here to clear the nodes away, so the test destroys them itself.
  for (Idle* activate : made) activate->GetNode().Destroy();
}

TEST_F(Queries, AMetGoalWaitsForItsRelatedGoal) {
  struct Offspring : Block_Probe {
    std::string RelatedCollectBlockID() const override { return "NR"; }
  };
  Start({.rows = {"R"}, .goals = "N:R:1"});
  // With a count of 0 this goal is met in itself; what holds it back is the board's goal of one
  // red, which the Delete below fulfils.
  const Mission goal{std::make_shared<Offspring>(), 0};
  EXPECT_TRUE(Board().IsMissionCompleteLocked(goal));
  PieceAt({0, 0})->obj->Delete(true);
  EXPECT_FALSE(Board().IsMissionCompleteLocked(goal));
}

TEST_F(Queries, AFloorSpreadsOutwardsAlongTheLinesOfABlast) {
  // "p" is paint and "c" a crate; the blast is centred on the middle cell and covers the whole board.
  const std::pair<Rows, Rows> cases[] = {
      {{". . . . . p . # . . ."}, {". . . . . p . # . . ."}},
      {{". c . . p . . p # . ."}, {". c p p p . . p # p p"}},
      {{". . . . .", ". . . p .", ". . . . .", ". . . . .", ". . . . ."},
       {". . . p p", ". . . p p", ". . . . .", ". . . . .", ". . . . ."}},
      {{". . . . . . .", ". . . . . . .", ". . . . . p .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
        ". . . . . . ."},
       {". . . . . p p", ". . . . . p p", ". . . . . p p", ". . . . . . .", ". . . . . . .", ". . . . . . .",
        ". . . . . . ."}},
  };
  const auto spelled = [](Rows rows) {
    for (std::string& row : rows)
      row = Platform::Text::Replace(Platform::Text::Replace(row, "c", "Q:crate"), "p", "Q:paint");
    return rows;
  };
  // In the first case the only paint lies on the centre, where no line meets it as a floor to
  // copy, so nothing spreads. In the second the spread passes over the hole at x = 8 but stops at
  // the crate. In the third the diagonal meets the paint at (3, 3) and goes on to (4, 4),
  // branching to (4, 3) and (3, 4).
  for (const auto& [before, after] : cases) {
    Start({.rows = spelled(before)});
    const Vec2i centre = Board().map.size / 2;
    // In the fourth case the paint at (5, 4) is off the diagonals. With a reach of 3, leaning
    // lines also start from the arms, and the one from (4, 3) meets the paint and carries it up to
    // the corner.
    Board().AreaSpread(centre, {-centre.x, centre.x}, {-centre.y, centre.y});
    EXPECT_EQ(Text(), spelled(after));
  }
}

/// The spread as its rules read: each line one step at a time, a leaning line branching into a row and a column at
/// every position it reaches, on the way back from its end. Gives the cells to take, in order.
struct PlainSpread {
  // Looks at the cell after current, never at current itself. already tells whether the line
  // carries a floor: with check it is read from current, otherwise it is handed in, as it is
  // across a hole.
  void Scan(Vec2i current, Vec2i step, bool check, bool already = false) {
    const Vec2i next = current + step;
    // The recursion ends at the bounds of the blast, which may lie outside the board.
    if (next.x < min.x || next.x > max.x || next.y < min.y || next.y > max.y) return;
    if (check) already = Carries(board.GetSlot(current));
    if (const SlotObject* cell = board.GetSlot(next)) {
      if (cell->IsSpreadable()) {
        // Only a floor met by a line that carries none yet sets hasFloor, which is why paint on
        // the centre alone is not enough.
        if (cell->AnySpreadBlock() && !already) already = hasFloor = true;
        if (already && !cell->ExistSpread() && std::ranges::find(taken, cell) == taken.end()) taken.push_back(cell);
      }
      // The next step asks this cell again, so one that cannot take the floor, such as a crate,
      // breaks the spread.
      Scan(next, step, true);
    } else {
      Scan(next, step, false, already);
    }
    if (step.x == 0 || step.y == 0) return;
    // The branches run after the rest of the leaning line, so those furthest out come first, and
    // what they take can carry the floor for the nearer ones.
    Scan(next, {step.x, 0}, true);
    Scan(next, {0, step.y}, true);
  }
  // A taken cell carries the floor although nothing has been placed on it yet.
  bool Carries(const SlotObject* cell) const {
    return cell && ((cell->ExistSpread() && cell->IsSpreadable()) || std::ranges::find(taken, cell) != taken.end());
  }

  const BoardManager& board;
  Vec2i min;
  Vec2i max;
  std::vector<const SlotObject*> taken{};
  /// Whether a floor to copy was met.
  bool hasFloor = false;
};

TEST_F(Queries, AFloorSpreadsToTheSameCellsAsItsLinesOneStepAtATime) {
  // The fixed seed gives the same rounds in every run, so a failure can be repeated.
  std::mt19937 random(7);
  const char* const kinds[] = {".", ".", ".", "R", "Q:paint", "Q:crate", "#"};
  for (int round = 0; round < 150; ++round) {
    const int width = 3 + static_cast<int>(random() % 9);
    const int height = 3 + static_cast<int>(random() % 9);
    Rows rows(static_cast<size_t>(height));
    for (std::string& row : rows)
      for (int x = 0; x < width; ++x) row += std::string(x ? " " : "") + kinds[random() % std::size(kinds)];
    Start({.rows = rows});
    const Vec2i centre(static_cast<int>(random() % width), static_cast<int>(random() % height));
    // About a third of the rounds reach over the whole board from wherever the centre is, and the
    // rest reach 1 to 4 cells. The ranges below may go one further to the right and downwards, so
    // that uneven blasts occur too.
    const int reach =
        static_cast<int>(random() % 3) == 0 ? std::max(width, height) : 1 + static_cast<int>(random() % 4);
    const Vec2i xRange(-reach, reach + static_cast<int>(random() % 2));
    const Vec2i yRange(-reach - static_cast<int>(random() % 2), reach);

    // The model only reads the board, so it has to run before AreaSpread paints it.
    PlainSpread plain{Board(), centre + Vec2i(xRange.x, yRange.x), centre + Vec2i(xRange.y, yRange.y)};
    // The order matters, because cells taken by one line carry the floor for the lines after it.
    for (const Vec2i& step : {Vec2i(1, 0), {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
      plain.Scan(centre, step, true);
    // The extra leaning lines start at each distance below the end of an arm: at 1 and 2 for a
    // reach of 3. They pass check as false, so a floor on the starting cell is not carried along.
    if (xRange.y >= 3) {
      const auto branch = [&](Vec2i arm, int reach, Vec2i first, Vec2i second) {
        for (int distance = 1; distance < reach; ++distance)
          for (const Vec2i& step : {first, second}) plain.Scan(centre + arm * distance, step, false);
      };
      branch({1, 0}, xRange.y, {1, 1}, {1, -1});
      branch({-1, 0}, -xRange.x, {-1, 1}, {-1, -1});
      branch({0, 1}, yRange.y, {-1, 1}, {1, 1});
      branch({0, -1}, -yRange.x, {-1, -1}, {1, -1});
    }
    std::set<Vec2i, decltype([](Vec2i a, Vec2i b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); })> expected;
    for (const SlotObject* cell : plain.taken) expected.insert(cell->index);
    // Noted before the spread and in the order of slotList, so that the loop below can pick out
    // the newly painted cells by position.
    std::vector<bool> painted;
    for (const SlotObject* cell : Board().slotList) painted.push_back(cell->ExistSpread());

    Board().AreaSpread(centre, xRange, yRange);
    std::set<Vec2i, decltype(expected.key_comp())> spread;
    for (size_t at = 0; at < painted.size(); ++at)
      if (!painted[at] && Board().slotList[at]->ExistSpread()) spread.insert(Board().slotList[at]->index);
    // Cells are taken even when no floor to copy was met, and then nothing is placed.
    if (!plain.hasFloor) expected.clear();
    EXPECT_EQ(spread, expected) << fmt::format("{} at {} {}", fmt::join(rows, " / "), centre.x, centre.y);
  }
}

}  // namespace
}  // namespace Pebblegrid
