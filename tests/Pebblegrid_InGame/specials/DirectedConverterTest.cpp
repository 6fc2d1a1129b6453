/*
 * Exercises effects that turn pieces of the board into other pieces, both converters launched
 * through the fixture and flying ones created on the board itself. A test lays a board, throws an
 * effect with an amount and a block key such as "2-S2", steps to the moment of interest, disturbs
 * the board if need be, then settles and compares letters, goals and running effects. A chosen
 * piece lists the effect in its targetUserList, which is how a test finds it in flight and takes
 * it away. Rows are written top first, while a cell's y counts up from the bottom.
 */
#include "Pebblegrid_InGame/specials/DirectedConverter.h"

#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/specials/BlastFixture.h"
#include "Pebblegrid_InGame/specials/Launch.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Activates kAnywhere = Activates::Common_BlockConvert_Normal_All;
constexpr Activates kTop = Activates::Common_BlockConvert_Normal_Top;
constexpr Activates kFlying = Activates::Ravelle_BlockConvert_BonusSystem;

class Converters : public BlastFixture {
protected:
  Lease<DirectedConverter> Throw(const std::string& parameter, Activates key = kAnywhere) {
    return Launch<DirectedConverter>({0, 0}, key, parameter);
  }
  size_t CountOf(std::string_view key) const { return Board().GetBlocks(BlockKey(key)).size(); }
  // The map's shared pointer keeps the row alive, so a caller can read the remaining allowance
  // through the reference until the entry is replaced.
  DropInfo& AllowOrange(int count) {
    const auto row = std::make_shared<DropInfo>();
    row->count = count;
    (*BlockGenerator::GlobalDropInfo)[BlockKey("N:O")] = row;
    return *row;
  }
  /// The piece that some effect has reserved.
  BlockObject* Reserved() const {
    for (BlockObject* piece : Board().GetBlocks())
      if (!piece->targetUserList.empty()) return piece;
    return nullptr;
  }
};

TEST_F(Converters, TwoAtOnceTakeDifferentPiecesWhichCountForTheirGoals) {
  Lay({"xRORGR"}, "N:R:9");
  Throw("2-S2");
  Throw("2-S2");
  Settle();
  // The two converters turn four pieces between them and pass the orange one over. Three of the
  // four were red, which takes the goal from 9 to 6.
  EXPECT_EQ(Letters(), Rows{"xmOmmm"});
  EXPECT_EQ(Goal("NR"), 6);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Converters, TheTopOneTakesTheHighestPiecesAndWhatItMakesMayMatch) {
  Lay({"RGB", "GBR"});
  Throw("3-N:Y", kTop);
  Settle();
  EXPECT_EQ(Letters(), (Rows{"...", "GBR"}));
}

TEST_F(Converters, AnExactAmountWaitsUntilAllCanBeMadeTogether) {
  Lay({"xRG."});
  const auto converter = Throw("3-S2");
  // Two pieces cannot make three, so the converter must not start with a part of the amount. The
  // blue piece created below is the third.
  converter->isWaitIfCannotCreateExactAmount = true;
  StepSeconds(2);
  EXPECT_FALSE(converter->IsReady());
  EXPECT_EQ(Letters(), Rows{"xRG."});

  Board().CreateBlock({3, 0}, BlockKey("N:B"));
  Settle();
  EXPECT_EQ(Letters(), Rows{"xmmm"});
}

TEST_F(Converters, APieceLostInFlightIsMadeUpForAndTakesOneAllowance) {
  Lay({"xRG"});
  const DropInfo& allowance = AllowOrange(5);
  Throw("1-N:O", kTop);
  StepSeconds(0.2f);
  // Taking the reserved piece away before the effect arrives forces a second choice. The allowance
  // still drops only from 5 to 4, so the replacement is not charged again.
  Reserved()->Delete(false);
  Settle();
  EXPECT_EQ(CountOf("N:O"), 1u);
  EXPECT_EQ(allowance.count, 4);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Converters, AShortfallWaitsInAFollowUpUntilTheLevelIsDecided) {
  for (const Activates key : {kAnywhere, kTop}) {
    Lay({"xRG"});
    Throw("3-S2", key);
    StepSeconds(3);
    EXPECT_EQ(Letters(), Rows{"xmm"});
    EXPECT_THAT(Working(), ElementsAre(key));

    Game().SetState(GameState::Fail);
    Settle();
    EXPECT_EQ(Game().state, GameState::Stop);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(Converters, TheSpawnTableLimitsOneThatHeedsIt) {
  // The x cells keep the coloured pieces apart. With three requested, an allowance of 2 caps the
  // result at two, while both 0 and kUnlimited yield none.
  for (const auto& [allowed, made] : {std::pair(2, 2u), {0, 0u}, {DropInfo::kUnlimited, 0u}}) {
    Lay({"RxGxB"});
    AllowOrange(allowed);
    Throw("3-N:O")->isAffectByDropCount = true;
    Settle(3);
    EXPECT_EQ(CountOf("N:O"), made) << "with an allowance of " << allowed;
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(Converters, APieceChosenInMidFallLandsWheneverItsCreatorCancelsOrLetsGo) {
  // The number of held frames shifts the cancel or the release through the fall, from 1 to 13
  // frames after the choice. Cancelled, the red piece must land as it was; released, it must land
  // as S2.
  for (const bool isCancelled : {true, false})
    for (int heldFrames = 1; heldFrames < 14; ++heldFrames) {
      SCOPED_TRACE(fmt::format("held for {} frames", heldFrames));
      Lay({"R", "."});
      ASSERT_TRUE(StepUntil([&] { return PieceAt({0, 0}) != nullptr; }));
      const auto converter = Throw("1-S2");
      converter->isNeedToWait = true;
      StepFrames(heldFrames);
      ASSERT_TRUE(converter->IsReady());
      if (isCancelled)
        converter->OnDespawn();
      else
        converter->isNeedToWait = false;
      Settle();
      EXPECT_EQ(Letters(), (Rows{".", isCancelled ? "R" : "m"}));
      EXPECT_FALSE(Reserved());
      EXPECT_TRUE(IsSettledAndClean());
    }
}

TEST_F(Converters, TheFlyingOneSwingsOutAndFindsAnotherPieceWhenItsOwnIsGone) {
  Lay({"xROG"});
  const Lease<Activate> flyer = Board().CreateActivate({0, 0}, kFlying, "S3");
  StepSeconds(0.25f);
  EXPECT_GT(std::abs(flyer->GetNode().LocalPosition().y), Global::SlotOffset);
  Reserved()->Delete(false);
  Settle();
  // Either R or G may have been reserved first, so the emptied cell and the new bomb can come in
  // either order. The orange piece is not taken in either case.
  EXPECT_THAT(Letters(), testing::AnyOf(Rows{"x.Ob"}, Rows{"xbO."}));
  EXPECT_TRUE(flyer) << "it lingers, but no longer holds the level up";
  StepSeconds(0.5f);
  EXPECT_FALSE(flyer);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Converters, TheFlyingOneWaitsForAPieceUntilTheLevelIsDecided) {
  Lay({"xO"});
  Board().CreateActivate({0, 0}, kFlying, "S3");
  StepSeconds(2);
  EXPECT_THAT(Working(), ElementsAre(kFlying));
  Game().SetState(GameState::Fail);
  Settle();
  EXPECT_THAT(Working(), IsEmpty());
}

}  // namespace
}  // namespace Pebblegrid
