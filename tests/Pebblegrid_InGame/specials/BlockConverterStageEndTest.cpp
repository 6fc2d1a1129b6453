/*
 * Checks the bonus that follows a win, when leftover moves turn pieces into specials that then go
 * off in waves. Some tests go through a real win and judge the board, the counter and the trails.
 * Others launch a CountingBonus through Begin and read its two lists. Conversions, trails and
 * waves take game time, so the final checks come after Settle.
 */
#include "Pebblegrid_InGame/specials/BlockConverterStageEnd.h"

#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Pebblegrid_InGame/specials/BlastFixture.h"
#include "Pebblegrid_InGame/specials/Launch.h"
#include "Pebblegrid_InGame/view/Effect_TrailTarget.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr Activates kBonus = Activates::Common_BlockConvert_Param_StageEnd;

/// Hears what the game's own bonus would pay for.
class CountingBonus : public BlockConverterStageEnd {
public:
  using BlockConverterStageEnd::randomSpecialKeyList;
  std::vector<std::string> fired;

private:
  void OnBlockCrush(BlockObject& block) override { fired.push_back(block.info->BlockID()); }
};

class StageEndBonus : public BlastFixture {
protected:
  /// The result stays readable after the bonus has gone back to its pool.
  CountingBonus& Begin(int movesLeft) {
    Game().move.count = movesLeft;
    // The catalogue entry has to be swapped before Launch, which creates the activation by its key
    // and returns it as a CountingBonus.
    Board().objects.activates.at(kBonus).objResource = counting;
    return Launch<CountingBonus>(Board().firstSlot->index, kBonus);
  }
  void Win() {
    Game().SetState(GameState::Success);
    ASSERT_TRUE(StepUntil([&] { return Game().state == GameState::Stop; }));
  }
  size_t TrailCount() const { return Board().slotGroup->GetAllInChildren<Effect_TrailTarget>().size(); }

  Template counting{"Bonus", [](Node& root) { root.Add<CountingBonus>(); }};
};

TEST_F(StageEndBonus, AWinSpendsTheMovesLeftAndLeavesNoSpecial) {
  for (const int seed : {1, 2, 3}) {
    Start({.rows = TestLevel::RandomRows(7, 7), .moves = 8, .spawns = "R G B Y P", .seed = seed});
    Win();
    EXPECT_THAT(Working(), ElementsAre(kBonus));
    // Falls between the last conversion and the first wave: 8 moves have become 8 specials and the
    // counter shows 0.
    StepSeconds(2);
    EXPECT_THAT(Board().GetSpecialBlocks(), SizeIs(8));
    EXPECT_EQ(Game().modePanel->text->Text(), "0");
    Settle();
    EXPECT_THAT(Board().GetSpecialBlocks(), IsEmpty());
    EXPECT_EQ(TrailCount(), 0u);
    EXPECT_TRUE(IsSettledAndClean());
  }
  Start({.rows = {"R G"}, .mode = GameMode::NoLimit});
  Win();
  EXPECT_THAT(Working(), IsEmpty());
}

// Specials that go off make room for new pieces, and these spawners can drop specials again, so
// the bonus must not keep itself going for ever.
TEST_F(StageEndBonus, ItComesToAnEndOnABoardWhoseSpawnersDropSpecials) {
  for (const int seed : {1, 2}) {
    Start({.rows = TestLevel::RandomRows(6, 6),
           .goals = "N:R:6",
           .moves = 12,
           .spawns = "R G B Y S1:H S2 S3 S4",
           .seed = seed});
    PlayRandomly(12, seed);
    EXPECT_TRUE(Game().isSuccess);
    EXPECT_THAT(Board().GetSpecialBlocks(), IsEmpty());
  }
}

// Five moves give five keys, but three specials are all that can be made and fired, so 5 - 3 = 2
// stays on the counter.
TEST_F(StageEndBonus, MovesThatFindNoPieceStayOnTheCounter) {
  Lay({"RGOBx"});
  const CountingBonus& bonus = Begin(5);
  Settle();
  EXPECT_THAT(bonus.randomSpecialKeyList, SizeIs(5));
  EXPECT_THAT(bonus.fired, testing::AllOf(SizeIs(3), Each(AnyOf("S1", "S3"))));
  EXPECT_EQ(Game().modePanel->text->Text(), "2");
}

// With 0 or -1 moves no key is drawn, and what Lay put there fires. The board holds ball, bomb and
// rocket from left to right, yet they fire as S1, S3, S4, and the long-lasting ball is not fired
// again.
TEST_F(StageEndBonus, WithNoMoveOrAnOverdrawnOneItFiresWhatIsThereByKindAndOnce) {
  for (const int movesLeft : {0, -1}) {
    // The rainbow ball has enough to do to outlast its wave.
    Lay({"*R#R#R#R#R#R###b###|"});
    const CountingBonus& bonus = Begin(movesLeft);
    // The pool may hand out the same object on the second pass, and fired is not cleared, so the
    // check starts from here.
    const size_t before = bonus.fired.size();
    Settle();
    EXPECT_THAT(bonus.randomSpecialKeyList, IsEmpty());
    EXPECT_THAT(std::span(bonus.fired).subspan(before), ElementsAre("S1", "S3", "S4"));
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(StageEndBonus, ATapEndsItAtOnceAndLeavesNothingHeld) {
  // With a trail in the air, with all specials made, and in the middle of the first wave.
  for (const float seconds : {0.35f, 1.8f, 2.3f}) {
    SCOPED_TRACE(seconds);
    Start({.rows = TestLevel::RandomRows(), .moves = 6, .spawns = "R G B Y P"});
    Win();
    StepSeconds(seconds);
    Tap({4, 4});
    EXPECT_THAT(Working(), testing::Not(testing::Contains(kBonus)));
    EXPECT_EQ(TrailCount(), 0u);
    EXPECT_THAT(Board().GetSpecialBlocks(), testing::Not(IsEmpty()));
    Settle();
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(StageEndBonus, ATrailThatHasGoneToAnotherUserIsLeftAlone) {
  Lay({"R###x"});
  Begin(1);
  StepSeconds(0.5f);
  // Removing the piece while its trail is on the way sends the trail back early.
  Cell({0, 0}).Blocks.Top()->Delete(false);
  StepFrames(2);
  ASSERT_EQ(TrailCount(), 0u);

  // Enough of them to take the one that came back, in whichever order the pool hands them out.
  const size_t taken = Board().objects.effects.at("GameEnd-Throw").generateCount + 1;
  for (size_t i = 0; i < taken; ++i)
    static_cast<Effect_TrailTarget*>(Board().CreateEffect({4, 0}, "GameEnd-Throw"))->SetTarget(&Cell({4, 0}).GetNode());
  Settle();
  // Had the bonus still held on to its old trail, its end would have taken one of these away.
  EXPECT_EQ(TrailCount(), taken);
}

}  // namespace
}  // namespace Pebblegrid
