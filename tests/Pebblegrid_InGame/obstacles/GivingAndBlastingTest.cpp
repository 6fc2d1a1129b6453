/*
 * Checks obstacles that hand something out or set off a blast, many of which run a timed sequence
 * after the hit that starts them. The helpers send matches, hits and spent moves straight to the
 * board, then read animator states, lit lines or enabled sprites from the view. Timing matters:
 * some checks step part of a second to look inside a sequence, others settle to see its result.
 * Further tests cover restarts, reused views, malformed settings and wins after the last move.
 */
#include <set>

#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/animation/Animator.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/Node.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

class GivingAndBlasting : public BoardFixture {
protected:
  /// What a match of that colour does to the cell beside it.
  void MatchBeside(Vec2i cell, const std::string& color = "R") {
    // The piece is created only to carry the colour in the crush info; the call goes straight to
    // the neighbour, so no match is needed on the board.
    Cell(cell).info->OnNearCrush({.block = BlockKey("N", color).GetNewBlock(), .nearCrush = true});
  }
  void HitTimes(Vec2i cell, int times) {
    for (int i = 0; i < times; ++i) Hit(cell);
  }
  // Uses up a move without a swap, so nothing on the board is matched or shifted by it.
  void SpendMove() { Game().ReduceMoves({}); }
  bool IsInState(Vec2i cell, std::string_view state) { return PieceAt(cell)->View()->Animator()->IsInState(state); }

  /// A firework box's lines, as 1 for lit and 0 for not.
  std::string LitLines(Vec2i cell) {
    // The parts are numbered from 1, so the character at index 0 stands for Line1.
    std::string lines;
    for (int line = 1; line <= 8; ++line) {
      const Node* part = (*PieceAt(cell)->View()->Entity())[fmt::format("Line{}", line)];
      lines += part->Get<Animator>()->IsInState("Crush", 1) ? '1' : '0';
    }
    return lines;
  }

  std::vector<int> FrameParts(Vec2i cell) {
    std::vector<int> shown;
    for (int part = 0; part < 16; ++part)
      if (PieceAt(cell)->View()->SpriteAssistant()->GetSpriteRenderer(part)->IsEnabled()) shown.push_back(part);
    return shown;
  }
};

TEST_F(GivingAndBlasting, ABrokenJarLaunchesSixMissilesFromSixPoints) {
  Start({.rows = {"+     + O1:1 O1:1 O1:1", "O25:8 + O1:1 O1:1 O1:1"}, .goals = "O25::2,O1::7"});
  // Seven hits leave one point, and nothing may be launched until the match takes it.
  HitTimes({1, 1}, 7);
  EXPECT_TRUE(Board().workingActivates.empty());
  MatchBeside({1, 0});
  // Start points are gathered before any time passes, while the missiles are still there. A
  // repeated position is skipped, so two missiles sharing a point would leave fewer than six.
  std::vector<Vec3> starts;
  for (const Ref<Activate>& missile : Board().workingActivates)
    if (std::ranges::count(starts, missile->GetNode().Position()) == 0) starts.push_back(missile->GetNode().Position());
  EXPECT_EQ(starts.size(), 6u);
  Settle();
  EXPECT_EQ(Goal("O25"), 1);
  // Six missiles each break one of the six boxes, 7 - 6 = 1.
  EXPECT_EQ(Goal("O1"), 1);
}

TEST_F(GivingAndBlasting, ABagLeavesTheSpecialThatItShowedWhereItFellTo) {
  const std::map<std::string, std::string> markers{
      {"S1:H", "booster-4x1-H"}, {"S1:V", "booster-4x1-V"}, {"S2", "booster-2x2"}, {"S3", "booster-3x3"}};
  std::set<std::string> seen;
  for (int seed = 1; seed <= 12; ++seed) {
    // Seeds that are close together would all give the same special.
    Start({.rows = {seed % 2 ? "O26" : "O26:0", "."}, .goals = "O26::2", .seed = seed * seed * 7919});
    Settle();
    HitTimes({0, 0}, 2);
    // Every active marker is appended, so two showing at once would give a text that equals no
    // piece, and none would give an empty one.
    std::string shown;
    for (const auto& [key, marker] : markers)
      if ((*PieceAt({0, 0})->View()->Entity())[marker]->IsActiveInHierarchy()) shown += key;
    Hit({0, 0});
    EXPECT_EQ(TextAt({0, 0}), shown);
    Settle();
    EXPECT_EQ(Text(), (Rows{".", shown}));
    EXPECT_EQ(Goal("O26"), 1);
    seen.insert(shown);
  }
  // One special for all seeds would satisfy the checks in the loop, so at least three of the four
  // must turn up.
  EXPECT_GT(seen.size(), 2u);
}

TEST_F(GivingAndBlasting, TheBombRecoversOnlyAfterAMoveThatLeavesItAlone) {
  Start({.rows = {"+     + G R G B Y B", "O45:3 + R G R Y B Y"}});
  // Makes G G G above R R R, both ending next to the bomb, so it drops from 3 to 1.
  Swap({3, 1}, {3, 0});
  Settle();
  EXPECT_EQ(TextAt({0, 0}), "O45:1") << "both rows match beside it";
  // Makes B B B above Y Y Y in the three columns at the right, away from the bomb, which then
  // returns to 3.
  Swap({6, 1}, {6, 0});
  Settle();
  EXPECT_EQ(TextAt({0, 0}), "O45:3");
}

TEST_F(GivingAndBlasting, TheBombHitsEveryPieceOnceAndLeavesOthersLocksAlone) {
  Start({.rows = {"+     + +     + O1:2", "O45:3 + O21:3 + R"}, .goals = "O45::2"});
  // Every match falls in a move of its own, and no move passes without one, so the bomb cannot
  // recover between them. The last match is not followed by Settle, which leaves the blast still
  // to come.
  for (int move = 0; move < 3; ++move) {
    Settle();
    SpendMove();
    MatchBeside({1, 1});
  }
  // The test takes this lock itself. The bomb may release only its own locks, so the cell must
  // still be locked after 1.35 seconds, and the test has to free it before settling.
  Cell({4, 1}).SetState(SlotObject::SlotState::Transform);
  StepSeconds(1.15f);
  EXPECT_TRUE(Board().isInputLock);
  EXPECT_EQ(TextAt({4, 1}), "O1:2");
  StepSeconds(0.2f);
  EXPECT_TRUE(Cell({4, 1}).IsLocked());
  Cell({4, 1}).SetState(SlotObject::SlotState::Normal);
  Settle();
  // O21 covers four cells yet loses one point, and the locked box also takes its single hit.
  EXPECT_EQ(Text(), (Rows{". . + + O1:1", ". . O21:2 + ."}));
  EXPECT_EQ(Goal("O45"), 1);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(GivingAndBlasting, TheBombPaintsTheBoardFromItsOwnCellOrOnwardFromPaintThatItMeets) {
  // With paint under the bomb, all three cells to the right are painted. Otherwise painting starts
  // at the F2 cell: the R before it stays bare and the B after it is painted.
  const std::pair<std::string, std::string> cases[] = {{"F2|O45:1 + R G B", "ppp"}, {"O45:1 + R F2|G B", ".pp"}};
  for (const auto& [row, expected] : cases) {
    Start({.rows = {"+ + # # #", row}});
    Hit({1, 1});
    Settle();
    std::string painted;
    for (int x = 2; x < 5; ++x) painted += Cell({x, 0}).ExistSpread() ? 'p' : '.';
    EXPECT_EQ(painted, expected) << row;
  }
}

TEST_F(GivingAndBlasting, TanksFillTheFuelBombThatNothingElseHarms) {
  Start({.rows = {"+     + .   .     O1:3", "O34:2 + O33 O33:3 R"}, .goals = "O33::3,O34::2"});
  // Neither the hit of power 5 nor the match beside it changes the bomb. Breaking the single-point
  // tank fills one of its two parts, 0.5, while the tank of 3 drops to 1 without giving fuel yet.
  Hit({0, 0}, 5);
  MatchBeside({1, 1});
  MatchBeside({2, 0});
  Hit({3, 0}, 2);
  EXPECT_FLOAT_EQ(PieceAt({0, 0})->View()->Animator()->GetFloat("Fuel"), 0.5f);
  EXPECT_EQ(TextAt({3, 0}), "O33:1");
  Hit({3, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{". . . . O1:2", ". . . . ."}));
  EXPECT_EQ(Goal("O33"), 1);
  EXPECT_EQ(Goal("O34"), 1);
}

TEST_F(GivingAndBlasting, ATankBrokenByTheBlastFeedsTheNextBombAndNotTheSpentOne) {
  Start({.rows = {"+     + +     + .   O1:5", "O34:1 + O34:4 + O33 O33"}, .goals = "O34::3"});
  // The first tank fills the bomb that needs one, and its blast breaks the second tank. That fuel
  // goes to the other bomb, 1 of 4 = 0.25, which the blast itself leaves unharmed.
  Hit({4, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{". . + + . O1:4", ". . O34:4 + . ."}));
  EXPECT_EQ(Goal("O34"), 2);
  EXPECT_FLOAT_EQ(PieceAt({2, 0})->View()->Animator()->GetFloat("Fuel"), 0.25f);
}

TEST_F(GivingAndBlasting, MatchesLightFireworksOfTheirColourAndOtherHitsAnyThatIsLeft) {
  Start({.rows = {"+ +", "O24:RGRB +"}});
  MatchBeside({0, 0}, "Y");
  EXPECT_EQ(LitLines({0, 0}), "00000000");
  // Each letter owns two lines, so red has 1, 2, 5 and 6 and green has 3 and 4. Three reds light
  // 1, 2 and 5; two greens light 3 and 4, and the third green is lost. The two plain hits then
  // light any two of the remaining three.
  for (const char* color : {"R", "R", "R", "G", "G", "G"}) MatchBeside({1, 1}, color);
  EXPECT_EQ(LitLines({0, 0}), "11111000");
  HitTimes({1, 0}, 2);
  EXPECT_EQ(std::ranges::count(LitLines({0, 0}), '1'), 7);
}

TEST_F(GivingAndBlasting, WhatTheLastMoveSetGoingStillWinsTheLevel) {
  struct Case {
    Rows rows;
    std::string goals;
    int hits;
  };
  for (const Case& level : {Case{{"+ + O1:1", "O24:RGYB + O1:1"}, "O24:RGYB:1,O1::2", 8}, Case{{"O48"}, "O48::1", 1}}) {
    SCOPED_TRACE(level.goals);
    Start({.rows = level.rows, .goals = level.goals, .moves = 1});
    // The only move is spent before the hits, so everything that follows happens with no moves
    // left and must still be counted before the level ends.
    SpendMove();
    HitTimes({0, 0}, level.hits);
    Settle();
    EXPECT_EQ(Game().state, GameState::Stop);
    EXPECT_TRUE(Game().isSuccess);
  }
}

TEST_F(GivingAndBlasting, ALevelRestartedInTheMiddleOfEverySequenceBeginsAfresh) {
  const TestLevel level{.rows = {"+     + +        + O6  O18:1 O18:1", "O45:1 + O24:RGYB + O48 O16   O26"},
                        .goals = "O6::1,O16::1,O48::1,N:R:1"};
  Start(level);
  Settle();
  for (const Vec2i& cell : {Vec2i(0, 0), Vec2i(4, 0), Vec2i(5, 0), Vec2i(4, 1), Vec2i(5, 1)}) Hit(cell);
  HitTimes({2, 0}, 8);
  HitTimes({6, 0}, 2);
  // Stops while the sequences are still running, so the restart has to drop them.
  StepSeconds(0.2f);

  Start(level);
  // Read before any time passes: nothing from the first run may still hold the level open. The two
  // seconds after it would let a late flight or blast show itself, for example by lowering the O48
  // goal.
  EXPECT_TRUE(Game().IsGameStoppable());
  StepSeconds(2);
  EXPECT_TRUE(IsSettledAndClean());
  EXPECT_EQ(Goal("O48"), 1);
}

TEST_F(GivingAndBlasting, AViewFromThePoolKeepsNothingOfThePieceThatBrokeInIt) {
  const auto looksOf = [](const ResourceObject& view) {
    std::vector<std::pair<Sprite, Color>> shown;
    for (const Ref<SpriteRenderer>& part : view.SpriteAssistant()->sr)
      if (part->IsActiveAndEnabled()) shown.emplace_back(part->sprite, part->color);
    return shown;
  };
  for (const char* key : {"O2:R3", "O8:RGBY", "O18:1", "O23:RGYB", "O24:RGYB", "O25:6", "O26:3", "O43:4", "O45:3"}) {
    SCOPED_TRACE(key);
    Start({.rows = {". .", ". ."}});
    const Ref<ResourceObject> view = Board().CreateBlock({0, 0}, BlockKey(key))->resourceObject.Get();
    const auto fresh = looksOf(*view);
    // Stops once the piece is gone or something with another view has taken its cell. PieceAt is
    // tested first because it may give null.
    for (int hits = 0; hits < 8 && PieceAt({0, 0}) && PieceAt({0, 0})->View() == view.Get(); ++hits) Hit({0, 0});
    StepSeconds(2);
    // Whatever is left must go before the cell is filled again, whether it is the worn piece or
    // one that replaced it.
    if (const BlockPtr left = PieceAt({0, 0})) left->obj->Delete(false);

    // The comparison means something only if the pool hands back the same view, hence the
    // assertion.
    ASSERT_EQ(Board().CreateBlock({0, 0}, BlockKey(key))->resourceObject.Get(), view.Get());
    EXPECT_TRUE(looksOf(*view) == fresh);
  }
}

TEST_F(GivingAndBlasting, MalformedSettingsAreRefusedWhenTheLevelLoads) {
  for (const char* piece : {"O33:x", "O34:1.5", "O24", "O24:RGB", "O24:RGBX"})
    EXPECT_THROW(Start({.rows = {". .", fmt::format("{} .", piece)}}), FormatError) << piece;
}

TEST_F(GivingAndBlasting, AllBottlesGoWhenTheLastSweetHasLanded) {
  // The board has no red piece, so the second goal stays open and the level does not end when the
  // bottles are done.
  Start({.rows = {"O16 O16"}, .goals = "O16::2,N:R:1"});
  MatchBeside({0, 0});
  Settle();
  EXPECT_EQ(Goal("O16"), 1);
  Hit({0, 0});
  // The last sweet is still on its way after five frames, so both bottles stand. They go together,
  // including the one that was not hit last.
  StepFrames(5);
  EXPECT_EQ(Text(), Rows{"O16 O16"});
  Settle();
  EXPECT_EQ(Text(), Rows{". ."});
  EXPECT_EQ(Goal("O16"), 0);
}

TEST_F(GivingAndBlasting, CamerasAnswerEverySpecialHitUntilAllClose) {
  Start({.rows = {"O48 F1:1|O48"}, .goals = "O48::3,N:R:1"});
  // Neither a match beside the camera nor a plain crush counts. The two special crushes come with
  // no time between them and both count, but the goal moves from 3 to 1 only after the photos.
  MatchBeside({0, 0});
  Cell({0, 0}).info->OnCrush({});
  const CrushInfo special{.specialCrush = true};
  Cell({0, 0}).info->OnCrush(special);
  Cell({0, 0}).info->OnCrush(special);
  StepSeconds(0.45f);
  EXPECT_EQ(Goal("O48"), 3);
  Settle();
  EXPECT_EQ(Goal("O48"), 1);

  Hit({0, 0});
  StepSeconds(0.3f);
  // The first camera's photo meets the goal while this one is still busy with its own, so they
  // close at different times.
  Hit({1, 0});
  StepSeconds(0.3f);
  EXPECT_TRUE(IsInState({0, 0}, "Change"));
  EXPECT_TRUE(IsInState({1, 0}, "Crush")) << "it finishes its own photo first";
  Settle();
  EXPECT_EQ(TextAt({1, 0}), "F1:1|O48");
  Tap({1, 0});
  Hit({1, 0});
  Settle();
  EXPECT_TRUE(IsInState({1, 0}, "Change"));
  EXPECT_EQ(TextAt({1, 0}), "O48") << "a closed camera lets hits through to the floor";
}

TEST_F(GivingAndBlasting, AMetGoalPutsPiggyBanksToSleepAndBurstsPopcornBags) {
  Start({.rows = {"O6 O6 O19 O19"}, .goals = "O6::2,O19::2,N:R:1"});
  MatchBeside({0, 0});
  MatchBeside({2, 0});
  Tap({1, 0});
  EXPECT_TRUE(IsInState({1, 0}, "Interact_1"));
  EXPECT_EQ(Goal("O6"), 1);
  EXPECT_EQ(Goal("O19"), 1);

  // These hits bring both goals to 0. The popcorn bags go, including the one not hit now, while
  // the piggy banks stay and answer a tap with another animation.
  Hit({0, 0});
  Hit({2, 0});
  Settle();
  EXPECT_EQ(Text(), Rows{"O6 O6 . ."});
  Hit({1, 0});
  EXPECT_TRUE(IsInState({1, 0}, "Change"));
  Tap({1, 0});
  EXPECT_TRUE(IsInState({1, 0}, "Interact_2"));
}

TEST_F(GivingAndBlasting, WithoutAGoalTheyNeverEnd) {
  Start({.rows = {"O6 O16 O19 O48"}});
  // Without a goal there is no count to complete, so repeated hits must leave all four in place
  // and none in the closed state.
  for (int x = 0; x < 4; ++x) HitTimes({x, 0}, 3);
  Settle();
  EXPECT_EQ(Text(), Rows{"O6 O16 O19 O48"});
  EXPECT_FALSE(IsInState({0, 0}, "Change"));
  EXPECT_FALSE(IsInState({3, 0}, "Change"));
}

TEST_F(GivingAndBlasting, BadgesOfOneGroupThatTouchShareAFrameAndGoTogether) {
  Start({.rows = {"O18:1 .     O18:1 . O18:1", "O18:1 O18:1 O18:2 . ."}, .goals = "O18::9"});
  // The badge in the corner shares its frame with the badges above and to the right. O18:2 touches
  // the same group but has another number, so it is framed alone.
  EXPECT_EQ(FrameParts({0, 0}), (std::vector{0, 5, 8, 13}));
  EXPECT_EQ(FrameParts({2, 0}), (std::vector{0, 1, 2, 3}));
  // Three badges of the group are hit, one of them twice, yet nothing is collected: the fourth,
  // which touches only by a corner, belongs to the group too. Once it is matched all four go, 9 -
  // 4 = 5, and the distant O18:1 and the O18:2 stay.
  for (const Vec2i& cell : {Vec2i(0, 0), Vec2i(0, 0), Vec2i(0, 1), Vec2i(1, 0)}) Hit(cell);
  Settle();
  EXPECT_EQ(Goal("O18"), 9) << "the badge that touches by a corner is left";
  MatchBeside({2, 1});
  Settle();
  EXPECT_EQ(Text(), (Rows{". . . . O18:1", ". . O18:2 . ."}));
  EXPECT_EQ(Goal("O18"), 5);
}

}  // namespace
}  // namespace Pebblegrid
