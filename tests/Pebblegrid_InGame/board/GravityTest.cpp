/*
 * Checks how pieces fall, slide and land by playing small boards written as text, stepping frames
 * and comparing the board's text or a piece's position. Rows are listed top first while cell
 * coordinates count y up from the bottom, so the first of four rows is y 3. Settle runs a board to
 * rest, whereas StepFrames, StepSeconds and StepUntil stop it partway, where a speed, state or
 * pose has to be read. A falling piece belongs to its next cell before it arrives there, so its
 * cell and its height are separate readings.
 */
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/board/ProbeFixture.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

using Gravity = ProbeFixture;
using PieceView = BoardFixture;

// World height, comparable over a whole fall; a local position counts from the piece's cell, which
// changes on the way down.
float Height(const BlockPtr& piece) { return piece->obj->GetNode().Position().y; }

TEST_F(Gravity, PiecesComeToRestWhereTheyCan) {
  const struct {
    const char* name;
    // A large piece is named in its lower left cell and marked + in its others; # stops a fall,
    // while pieces pass through ~ but never rest there.
    Rows before;
    Rows after;
  } cases[] = {
      {"a column keeps its order", {"R", "G", "B", ".", "."}, {".", ".", "R", "G", "B"}},
      {"a hole stops a fall", {"R", "#", "."}, {"R", "#", "."}},
      {"a gap does not", {"R", "G", "~", "~", ".", "."}, {".", ".", "~", "~", "R", "G"}},
      {"a gap over a full cell", {"R", "~", "G"}, {"R", "~", "G"}},
      {"a gap at the bottom", {"R", "~"}, {"R", "~"}},
      {"a slide under a crate", {"Q:crate R", ". G"}, {"Q:crate .", "R G"}},
      {"no slide where a piece is coming", {"B #", ". R", ". G"}, {". #", ". R", "B G"}},
      {"a cover holds its piece", {"R|Q:cover", "."}, {"R|Q:cover", "."}},
      {"a cover takes a piece in", {"R", "Q:cover"}, {".", "R|Q:cover"}},
      {"a floor stays behind", {"Q:floor|R", "."}, {"Q:floor", "R"}},
      {"a large piece falls whole", {"R G", "+ +", "Q:big +", ". .", ". ."}, {". .", ". .", "R G", "+ +", "Q:big +"}},
      {"one corner holds it up", {"+ + #", "Q:big + #", ". R ."}, {"+ + #", "Q:big + #", ". R ."}},
  };
  for (const auto& [name, before, after] : cases) {
    SCOPED_TRACE(name);
    Start({.rows = before});
    Settle();
    EXPECT_EQ(Text(), after);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

// R at (1, 1) rests on G with (0, 0) empty diagonally below it, where it would slide if the left
// column had no spawner of its own. It must stay, and the column fills from above instead.
TEST_F(Gravity, ASpawnersOwnColumnIsNotFilledFromTheSide) {
  Start({.rows = {". #", ". R", ". G"}, .spawns = "B Y", .spawners = "0:2-N:B-N:Y|N:B-N:Y-N:B"});
  EXPECT_TRUE(Cell({0, 0}).IsMoveableFromGenerator());
  Settle();
  EXPECT_EQ(Text(), (Rows{"B #", "Y R", "B G"}));
  EXPECT_TRUE(Cell({1, 0}).CanFindDropRoot());
}

TEST_F(Gravity, AFallStartsAfterTheDelayAndGathersSpeed) {
  Start({.rows = {"R", ".", ".", "."}});
  const BlockPtr piece = PieceAt({0, 3});
  const float top = Height(piece);
  StepFrames();
  EXPECT_EQ(Height(piece), top);

  ASSERT_TRUE(StepUntil([&] { return Height(piece) < top; }, 0.05f));
  // The first moving frame covers 300 / 60 = 5 units. The second runs at 300 + 2300 / 60, about
  // 338.3, and adds 5.64, which makes the 10.64 expected below.
  EXPECT_NEAR(top - Height(piece), 300 / 60.f, 0.001f);
  StepFrames();
  EXPECT_NEAR(top - Height(piece), (600 + 2300 / 60.f) / 60, 0.001f);
}

TEST_F(Gravity, APieceHeldInMidFallHangsThereAndFallsOnOnceLetGo) {
  Start({.rows = {"R", ".", ".", "."}});
  BlockObject& piece = *PieceAt({0, 3})->obj;
  // Waits for a moment between two cells: held while already at rest in its cell, the piece would
  // prove nothing about hanging in mid-air.
  ASSERT_TRUE(StepUntil([&] { return piece.slot->index.y == 1 && piece.IsFarFromSlot(); }));
  piece.SetState(BlockState::Transform);
  const float held = Height(piece.info);
  StepSeconds(0.5f);
  EXPECT_EQ(Height(piece.info), held);
  piece.SetState(BlockState::Normal);
  StepFrames(3);
  EXPECT_LT(Height(piece.info), held);
  Settle();
  EXPECT_EQ(Text(), (Rows{".", ".", ".", "R"}));
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Gravity, TheBoardKnowsWhetherAnyPieceFalls) {
  Start({.rows = {"R", "G", ".", ".", "."}});
  EXPECT_FALSE(Board().HasFallingPiece());
  BlockObject& upper = *PieceAt({0, 4})->obj;
  BlockObject& lower = *PieceAt({0, 3})->obj;
  // Both must be falling before one is held, or the check after the hold could not tell that the
  // other still counts.
  ASSERT_TRUE(StepUntil([&] { return upper.State() == BlockState::Drop && lower.State() == BlockState::Drop; }));
  EXPECT_TRUE(Board().HasFallingPiece());
  // Held, a piece counts no more; the other still falls.
  upper.SetState(BlockState::Transform);
  EXPECT_TRUE(Board().HasFallingPiece());
  // One that leaves in mid-fall takes its count with it.
  lower.Delete(false);
  EXPECT_FALSE(Board().HasFallingPiece());
  upper.SetState(BlockState::Normal);
  ASSERT_TRUE(StepUntil([&] { return Board().HasFallingPiece(); }));
  Settle();
  EXPECT_EQ(Text(), (Rows{".", ".", ".", ".", "R"}));
  EXPECT_FALSE(Board().HasFallingPiece());

  // A board left in mid-fall leaves none behind for the next.
  Start({.rows = {"R", ".", "."}});
  ASSERT_TRUE(StepUntil([&] { return Board().HasFallingPiece(); }));
  // This full column has nothing to drop, so a true answer here could only come from the fall that
  // was cut off on the board before.
  Start({.rows = {"R", "G"}});
  EXPECT_FALSE(Board().HasFallingPiece());
}

TEST_F(Gravity, APieceNeverCatchesUpWithTheOneBelow) {
  Start({.rows = {"R", "G", ".", ".", ".", "."}});
  BlockObject& upper = *PieceAt({0, 5})->obj;
  BlockObject& lower = *PieceAt({0, 4})->obj;
  // The upper piece must be in the cell right above the lower one, so that it is the close
  // follower whose speed is held back.
  ASSERT_TRUE(
      StepUntil([&] { return upper.State() == BlockState::Drop && upper.slot->index.y == lower.slot->index.y + 1; }));
  upper.dropSpeed = 900;
  lower.dropSpeed = 10;
  StepFrames();
  // Compared with the lower piece's speed and not with 10, since a falling piece gains speed from
  // frame to frame.
  EXPECT_EQ(upper.dropSpeed, lower.dropSpeed);
}

// The first fall of a piece that has rested since the board was made, and each fall after a landing.
TEST_F(PieceView, APieceShowsItsFallingPoseOnEveryFallAndItsLandingAtTheEnd) {
  Start({.rows = {"R", "G", ".", "."}});
  const BlockObject& piece = *PieceAt({0, 3})->obj;
  const Animator& animator = *piece.resourceObject->Animator();
  const Node& body = *piece.resourceObject->GetNode().Find("Body");
  for (const char* fall : {"from the board's making", "after a landing"}) {
    SCOPED_TRACE(fall);
    ASSERT_TRUE(StepUntil([&] { return animator.IsInState("dropping"); }, 1));
    EXPECT_EQ(body.LocalScale(), Vec3(0.94f, 1.07f, 1));
    ASSERT_TRUE(StepUntil([&] { return animator.IsInState("dropEnd"); }, 1));
    ASSERT_TRUE(StepUntil([&] { return animator.IsInState("idle"); }, 1));
    EXPECT_EQ(body.LocalScale(), Vec3(1));
    Settle();
    // After the first fall G lies at y 0 with the piece on top, so this hit opens the cell for the
    // second fall. In the last round it strikes the piece itself, which is not read again.
    Hit({0, 0});
  }
}

TEST_F(PieceView, ARefusedSwapThatIsCutShortLeavesThePieceInShape) {
  Start({.rows = {"R"}});
  BlockObject& piece = *PieceAt({0, 0})->obj;
  const Node& view = piece.resourceObject->GetNode();
  piece.ShowNonSwapAbleAnimation({1, 0, 0}, 0.4f, 10);
  // Halfway through the 0.4 seconds the view is about 10 units out and narrowed to 0.9, so
  // stopping here leaves both position and scale to be restored.
  StepSeconds(0.2f);
  EXPECT_NEAR(view.LocalPosition().x, 10, 0.5f);
  EXPECT_NEAR(view.LocalScale().x, 0.9f, 0.01f);
  piece.StopNonSwapAbleAnimation();
  StepFrames();
  EXPECT_EQ(view.LocalPosition(), Vec3(0));
  EXPECT_EQ(view.LocalScale(), Vec3(1));
}

TEST_F(Gravity, ASlideGoesStraightToItsCell) {
  Start({.rows = {"R # #", ". # #", "G . #", "# B ."}});
  const BlockPtr piece = PieceAt({0, 3});
  float lastX = piece->obj->GetNode().Position().x;
  // The checks sit inside the wait so that they see the whole way, not just its end: down to (0,
  // 2), then diagonally to (1, 1) and (2, 0).
  ASSERT_TRUE(StepUntil([&] {
    const Vec3 offset = piece->obj->GetNode().LocalPosition();
    EXPECT_LE(offset.x, 0);
    // The local position is the offset from the target cell. On a straight slide from the upper
    // left both parts shrink together: with x at -20, y must be 20.
    if (offset.x < 0) EXPECT_NEAR(offset.y, -offset.x, 0.001f);
    EXPECT_GE(piece->obj->GetNode().Position().x, lastX);
    lastX = piece->obj->GetNode().Position().x;
    return Board().IsBoardStable();
  }));
  EXPECT_EQ(piece->Cell()->index, Vec2i(2, 0));
}

TEST_F(Gravity, ALandingMakesItsMatch) {
  Start({.rows = {"# R #", "R . R"}});
  Settle();
  EXPECT_EQ(Text(), (Rows{"# . #", ". . ."}));
}

TEST_F(Gravity, NothingDropsIntoALockedCellOrDuringASceneSwitch) {
  Start({.rows = {"R", "."}});
  *SceneControlManager::isLoadingScene = true;
  StepSeconds(0.5f);
  *SceneControlManager::isLoadingScene = false;
  // The cell is locked before any frame runs with the flag off, so the piece gets no chance to
  // drop in between. The one text check below therefore covers both waits.
  Cell({0, 0}).SetState(SlotObject::SlotState::Transform);
  StepSeconds(0.5f);
  EXPECT_EQ(Text(), (Rows{"R", "."}));
  Cell({0, 0}).SetState(SlotObject::SlotState::Normal);
  Settle();
  EXPECT_EQ(Text(), (Rows{".", "R"}));
}

TEST_F(Gravity, ALargePieceWaitsForALockUnderAnyOfItsColumns) {
  Start({.rows = {"+ +", "Q:big +", ". ."}});
  // The locked cell lies under the right column, not under the lower left cell that names the
  // piece, so a check of that column alone would let it fall.
  Cell({1, 0}).SetState(SlotObject::SlotState::Transform);
  StepSeconds(0.5f);
  EXPECT_EQ(TextAt({1, 0}), ".");
  Cell({1, 0}).SetState(SlotObject::SlotState::Normal);
  Settle();
  EXPECT_EQ(Text(), (Rows{". .", "+ +", "Q:big +"}));
}

TEST_F(Gravity, TheBoardWaitsOnlyForASpawnerThatCanDeliver) {
  Start({.rows = {".", ".", "."}, .spawns = "N:R:10:2:0"});
  EXPECT_FALSE(Board().IsBoardStable());
  Game().SetState(GameState::Fail);
  Settle(5);
  // Only two pieces arrive for three cells, so the board must come to rest with its top cell still
  // empty.
  EXPECT_EQ(Text(), (Rows{".", "R", "R"}));
  EXPECT_EQ(Game().state, GameState::Stop);

  // R fills the only cell that can hold a piece, so the spawner has nothing to fill and the board
  // is stable without a single step.
  Start({.rows = {"~", "R"}, .spawns = "G", .spawners = "0:1-N:G"});
  EXPECT_TRUE(Board().IsBoardStable());
}

TEST_F(Gravity, APlayDoesNotDependOnThePoolsHistoryOrWhereTheBoardStands) {
  const TestLevel level{.rows = {"? ? ? ? ? ?", "? # ? ? # ?", "? ? ~ ? ? ?", "? ? ? ? ? ?", "? ? ? ? ? ?"},
                        .spawns = "R G B Y",
                        .seed = 7};
  const auto play = [&] {
    Start(level);
    std::vector<Rows> frames;
    for (int frame = 0; frame < 240; ++frame) {
      // Every 20 frames a whole row is hit, y 0 and y 1 in turn: frame 0 hits y 0, frame 20 y 1,
      // frame 40 y 0.
      if (frame % 20 == 0)
        for (int x = 0; x < 6; ++x) Hit({x, frame / 20 % 2});
      StepFrames();
      frames.push_back(Text());
    }
    return frames;
  };
  const std::vector<Rows> first = play();
  // The second play finds the pool as the first left it and runs at an uneven offset, where world
  // positions round differently. Frames are compared as text, which holds cells and not positions,
  // so they must match exactly.
  Board().slotGroup->Parent()->SetLocalPosition({1234.567f, -0.1f, 0});
  EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace Pebblegrid
