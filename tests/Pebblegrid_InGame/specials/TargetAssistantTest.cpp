#include "Pebblegrid_InGame/specials/TargetAssistant.h"

#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/specials/BlastFixture.h"
#include "Platform/core/Event.h"

namespace Pebblegrid {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

constexpr Vec2i kNowhere{-1, -1};

struct Hunter final : ITargetUser {
  void ReTargeting() override { ++nudges; }
  bool IsReTargetable() const override { return true; }
  int nudges = 0;
};

// A target's node sits beneath its cell's object, so the cell's index is found among its parents.
// No target gives kNowhere, which cannot be mistaken for a cell.
Vec2i Where(const TargetPtr& target) {
  return target ? target->GetNode()->GetInParents<SlotObject>()->index : kNowhere;
}

class Targeting : public BlastFixture {
protected:
  TargetAssistant& Assistant() const { return *Game().targetAssistant; }

  /// Within the frame of the last request.
  TargetPtr AskAgain(std::string_view payload = {}, Vec2i pivot = kNowhere, TargetAssistant::Params params = {}) {
    return Assistant().GetMissionITarget(pivot, frame, params, payload);
  }
  // Advancing the frame first makes this a fresh round of choice; AskAgain stays in the round of
  // the last request.
  TargetPtr Ask(std::string_view payload = {}, Vec2i pivot = kNowhere) {
    ++frame;
    return AskAgain(payload, pivot);
  }
  std::vector<Vec2i> Coloured(int count, TargetAssistant::NormalFilter filter = {}) {
    return Places(Assistant().GetNormalTargetRandom(++frame, count, filter));
  }
  static std::vector<Vec2i> Places(const std::vector<TargetNormalPtr>& targets) {
    std::vector<Vec2i> places;
    for (const TargetNormalPtr& target : targets) places.push_back(Where(target));
    return places;
  }

  std::int64_t frame = 1;
  Hunter first, second;
};

TEST_F(Targeting, AGoalPieceTakesAsManyEffectsAsItHasHitPoints) {
  Lay({"RG2"}, "Q:crate:1");
  for (Hunter* hunter : {&first, &second}) {
    // The 2 has two hit points, so it accepts both users. The third request then finds it full and
    // gets nothing.
    const TargetPtr target = AskAgain();
    ASSERT_EQ(Where(target), Vec2i(2, 0));
    Assistant().AddITargetUser(*hunter, *target);
  }
  EXPECT_FALSE(AskAgain()) << "nothing lighter is taken within the frame";
  EXPECT_EQ(Where(Ask()), Vec2i(0, 0)) << "in the next, the first coloured piece will do";

  // A target newly built from the same piece is enough to release the reservation; it need not be
  // the object that was handed out.
  Assistant().RemoveITargetUser(first, TargetBlock(Cell({2, 0}).Blocks.Top()));
  EXPECT_EQ(Where(Ask()), Vec2i(2, 0));
}

TEST_F(Targeting, PiecesThatAnObstacleWantsDrawEffectsWhereverTheyLieOnTheBoard) {
  struct Case {
    TestLevel level;
    std::vector<Vec2i> wanted;
  };
  const Case cases[] = {
      // A mower takes in the red pieces, before and after it on the board.
      {{.rows = {"R G B Y", "O35:R-R-9 + G B", "B Y G R"}}, {{0, 2}, {3, 0}}},
      // A goal that comes down draws effects to the pieces that hold it up.
      {{.rows = {"G B Y", "B O29 G", "Y R B", "G Y R"}, .goals = "O29::9"}, {{1, 1}, {1, 0}}},
  };
  for (const Case& with : cases) {
    Start(with.level);
    std::vector<Vec2i> found;
    // The choice is random among equals, so thirty requests are gathered into a set of distinct
    // cells. Each wanted cell must turn up and no other may.
    for (int request = 0; request < 30; ++request)
      if (const Vec2i at = Where(Ask()); std::ranges::find(found, at) == found.end()) found.push_back(at);
    EXPECT_THAT(found, UnorderedElementsAreArray(with.wanted)) << with.level.rows.front();
  }
}

TEST_F(Targeting, CoveredAndLockedGoalPiecesArePassedOver) {
  // Three cells hold red goal pieces, but the one in cell 0 is covered and the one in cell 1 is
  // locked, which leaves cell 3.
  Start({.rows = {"R|Q:cover R G R"}, .goals = "N:R:3"});
  Cell({1, 0}).SetState(SlotObject::SlotState::Transform);
  for (int request = 0; request < 10; ++request) EXPECT_EQ(Where(Ask()), Vec2i(3, 0));
}

TEST_F(Targeting, WithNothingToServeAnEffectTakesTheFirstPieceNotAboutToMatchOrElseACell) {
  Lay({"RGB"});
  MatchAssistant::PendingCells& aboutToMatch = Game().matchAssistant->delayMatchSlot;
  aboutToMatch.insert({0, 0});
  EXPECT_EQ(Where(Ask()), Vec2i(1, 0));
  aboutToMatch.insert({1, 0});
  aboutToMatch.insert({2, 0});
  const TargetPtr cell = Ask();
  // Once all three pieces wait for a match, the answer is a bare cell. The cast tells it from a
  // coloured piece, because both report a position.
  EXPECT_TRUE(cell && !dynamic_cast<const TargetNormal*>(cell.get()));
  EXPECT_THAT(Where(cell), AnyOf(Vec2i(0, 0), Vec2i(1, 0), Vec2i(2, 0)));
}

TEST_F(Targeting, ASpreadWeightCountsOnlyForAnEffectThatCarriesAFloor) {
  // A paint goal draws floors to every cell, and the paint already there weighs its own cell down.
  Start({.rows = {"F2|G B"}, .goals = "F2::5"});
  EXPECT_EQ(Where(Ask()), Vec2i(0, 0));

  const TargetPtr target = AskAgain({}, kNowhere, std::array{TargetWeight::Param::Spread});
  ASSERT_EQ(Where(target), Vec2i(1, 0));
  EXPECT_FALSE(target->IsMissing());
  Board().CreateBlock({1, 0}, BlockKey("Q:paint"));
  EXPECT_TRUE(target->IsMissing());
}

TEST_F(Targeting, APayloadGoesWhereItHitsMostButNeverToItsOwnCell) {
  Lay({"x.......",  //
       "x.......",  //
       "x.......",  //
       "........",  //
       "........",  //
       "....xxxx"},
      "Q:crate:7");
  for (int request = 0; request < 10; ++request) {
    // Column 0 holds three goal pieces, the most of any column, and cell (0, 4) is excluded as the
    // effect's own. Either of the other two must be picked.
    EXPECT_THAT(Where(Ask(TargetAssistant::kColumnPayload, {0, 4})), AnyOf(Vec2i(0, 3), Vec2i(0, 5)));
    EXPECT_EQ(Where(Ask(TargetAssistant::kRowPayload)).y, 0);
    // Among the four pieces at the bottom, those in columns 5 and 6 have the most of the others
    // around them. The effect stands on 5, so 6 is the answer.
    EXPECT_EQ(Where(Ask(TargetAssistant::kBombPayload, {5, 0})), Vec2i(6, 0));
  }
  EXPECT_FALSE(Ask("A-unknown"));

  Lay({"xG"}, "Q:crate:1");
  // The only cell worth hitting is the effect's own, so there is no target, even though a coloured
  // piece lies beside it.
  EXPECT_FALSE(Ask(TargetAssistant::kColumnPayload, {0, 0}));
  Lay({"xG"});
  EXPECT_EQ(Where(Ask(TargetAssistant::kColumnPayload)), Vec2i(1, 0)) << "with no goals, a coloured piece";
}

TEST_F(Targeting, ColouredPiecesAreFiltered) {
  Start({.rows = {"R S2 B|Q:cover", "O G Y"}, .spawns = "P"});
  // Reserving the yellow piece takes it out of the draw. The special piece and the covered blue
  // one do not qualify either, which leaves red, orange and green.
  Assistant().AddITargetUser(first, TargetNormal(Cell({2, 0}).Blocks.Top()));
  EXPECT_THAT(Coloured(9), UnorderedElementsAre(Vec2i(0, 1), Vec2i(0, 0), Vec2i(1, 0)));
  // The red piece is in the top row and the last one is orange, so with both exclusions only the
  // green one remains.
  EXPECT_THAT(Coloured(9, {.isExceptTop = true, .isExceptOrange = true}), ElementsAre(Vec2i(1, 0)));
  EXPECT_THAT(Coloured(2), SizeIs(2));
  EXPECT_THAT(Coloured(-1), IsEmpty());
}

TEST_F(Targeting, AGroupOneMoveFromASpecialIsSparedUnlessThereIsNothingElse) {
  // Swapping the green piece with the red one on its left would complete a square of four reds.
  // The filter spares those four, so green is the only candidate.
  Lay({"RGR", "xRR"});
  EXPECT_THAT(Coloured(9, {.isPatternCheck = true}), ElementsAre(Vec2i(1, 1)));
  // With no other coloured piece on the board, the filter gives way and returns the four reds
  // instead of nothing.
  Lay({"RmR", "xRR"});
  EXPECT_THAT(Coloured(9, {.isPatternCheck = true}), SizeIs(4));
}

TEST_F(Targeting, FromTheTopEmptiesOneRowBeforeTheNext) {
  Lay({"RGB", "GBR"});
  const auto rowsOf = [&](int count) {
    std::vector<int> rows;
    for (const Vec2i& place : Places(Assistant().GetNormalTargetRandomFromTop(++frame, count))) rows.push_back(place.y);
    return rows;
  };
  EXPECT_THAT(rowsOf(2), ElementsAre(1, 1));
  EXPECT_THAT(rowsOf(4), ElementsAre(1, 1, 1, 0));
  EXPECT_THAT(rowsOf(9), SizeIs(6));
}

TEST_F(Targeting, APieceIsMissingOnceReplacedButItsCellOnlyWhenAnObstacleChanges) {
  Start({.rows = {"Q:floor|R"}});
  const TargetBlock piece(Cell({0, 0}).Blocks.Top());
  const TargetSlot cell(&Cell({0, 0}));
  // Swaps the piece in a layer for a new one with the same key, so a target that tells them apart
  // must go by the piece itself and not by its key.
  const auto renew = [&](Layer layer, std::string_view key) {
    Cell({0, 0}).Blocks[layer]->Delete(false);
    Board().CreateBlock({0, 0}, BlockKey(key));
  };
  EXPECT_FALSE(piece.IsMissing());
  renew(Layer::Block, "N:R");
  EXPECT_TRUE(piece.IsMissing());
  EXPECT_FALSE(cell.IsMissing());
  renew(Layer::Floor, "Q:floor");
  EXPECT_TRUE(cell.IsMissing());
}

TEST_F(Targeting, TheOldestEffectOnAPlainPieceHearsOfANewGoalPieceAndOfALiftedCover) {
  Start({.rows = {"G B . . Y|Q:cover"}, .goals = "N:R:5"});
  // There is no red piece yet, so both users settle for plain ones. The first is the oldest and,
  // as it only counts its calls and keeps its reservation, it hears of both later events.
  for (Hunter* hunter : {&first, &second}) Assistant().AddITargetUser(*hunter, *Ask());
  Board().CreateBlock({2, 0}, BlockKey("N:P"));
  EXPECT_EQ(first.nudges, 0);
  Board().CreateBlock({3, 0}, BlockKey("N:R"));
  EXPECT_EQ(first.nudges, 1);
  Cell({4, 0}).Blocks.Top()->Delete(false);
  EXPECT_EQ(first.nudges, 2);
  EXPECT_EQ(second.nudges, 0);
}

TEST_F(Targeting, ATutorialKeepsItsCellsOnlyWhileAStepIsShown) {
  Start({.rows = {"R G", "B Y"}, .tutorials = "0,0:1,0-0,0-X"});
  TutorialAssistant& tutorial = *Game().tutorialAssistant;
  const TutorialInfo step = *tutorial.CurrentTutorial();
  // The step is given twice so that hiding the first leaves the tutorial active with no step on
  // show, which is the state that the second half needs.
  tutorial.Initialize({step, step});
  EXPECT_THAT(Coloured(9), UnorderedElementsAre(Vec2i(0, 1), Vec2i(1, 1)));

  // Locking this cell takes it out of the second draw, whose three results must therefore include
  // both cells that the tutorial had kept.
  Cell({0, 1}).SetState(SlotObject::SlotState::Transform);
  tutorial.Hide();
  ASSERT_TRUE(tutorial.IsActive() && !tutorial.CurrentTutorial());
  EXPECT_THAT(Coloured(9), UnorderedElementsAre(Vec2i(0, 0), Vec2i(1, 0), Vec2i(1, 1)));
}

TEST_F(Targeting, DrawsThatDecideNothingStillAdvanceTheStream) {
  Start({.rows = {"+ +", "Q:big +"}});
  // Draws twice to learn the stream's second value, puts the saved copy back and runs the action.
  // If the action used exactly one draw, the next value is that second one; with none or two it
  // would differ.
  const auto expectOneDraw = [](const Action& act) {
    SubtractiveRandom& stream = LWRandom::GetGlobalRandom(GlobalRandomType::Universal);
    const SubtractiveRandom before = stream;
    LWRandom::GetUniversalRandomValue();
    const int second = LWRandom::GetUniversalRandomValue();
    stream = before;
    act();
    EXPECT_EQ(LWRandom::GetUniversalRandomValue(), second);
  };
  expectOneDraw([&] { const TargetBlock child(Cell({1, 1}).Blocks.Top()); });

  Lay({"x"}, "Q:crate:1");
  Assistant().AddITargetUser(first, *Ask());
  // The crate's single hit point is already taken, so the request fails, yet it must still use up
  // one draw.
  expectOneDraw([&] { EXPECT_FALSE(AskAgain()); });
}

TEST_F(Targeting, PreBoostersArriveAtTheStartAndSpareOrangePiecesAndReadyGroups) {
  *InGameManager::preboosters = {{BlockKey("S3").GetNewBlock(), 2}, {BlockKey("S4").GetNewBlock(), 1}};
  // The four reds are one swap away from a square and the orange piece is excluded. That leaves
  // green, blue and yellow, exactly enough for the two S3 and one S4.
  Lay({"RGRO", "BRRY"});
  ASSERT_TRUE(StepUntil([&] { return Board().isInputLock; }));
  ASSERT_TRUE(StepUntil([&] { return Game().isPreboosterCreated; }));
  Settle();
  EXPECT_THAT((Rows{TextAt({1, 1}), TextAt({0, 0}), TextAt({3, 0})}), UnorderedElementsAre("S3", "S3", "S4"));
  EXPECT_EQ(MovesLeft(), 99);
  EXPECT_TRUE(IsSettledAndClean());
}

}  // namespace
}  // namespace Pebblegrid
