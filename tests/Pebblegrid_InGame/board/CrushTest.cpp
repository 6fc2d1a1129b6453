#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/CrushIds.h"
#include "Pebblegrid_InGame/board/HeldReturns.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/ProbeFixture.h"
#include "Pebblegrid_InGame/specials/Targets.h"
#include "Pebblegrid_InGame/view/ComponentDictionary.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/core/Routine.h"
#include "Platform/render/Renderer.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;

class Crushing : public ProbeFixture {
protected:
  void Send(Vec2i cell, const CrushInfo& crush) { Cell(cell).info->OnCrush(crush); }
  /// Whether any part of the view is drawn: a hidden piece's view may stay on, drawing nothing, until it is parked.
  static bool Shows(const ResourceObject& view) {
    bool shows = false;
    view.GetNode().Walk(Include::Active, [&shows](const Node& node) {
      node.ForEach<Renderer>([&shows](const Renderer& part) { shows = shows || part.IsActiveAndEnabled(); });
    });
    return shows;
  }

  std::vector<std::string> Damage() {
    std::vector<std::string> reports;
    for (const EventInfo& event : Heard(EventType::OnCCWChange))
      reports.push_back(fmt::format("{} {}", event.block->BlockID(), event.param));
    return reports;
  }
};

/// Waits as long as a crushed ordinary piece waits before it hides, then looks.
Routine LookWhenACrushHides(std::function<void()> look) {
  co_await Seconds(Global::Normal3MatchCrushDelay);
  look();
}

// The first ids are kept in place and the later ones on the heap: each must be found and refused twice, on either side,
// and a cleared list takes them all again, its heap room included.
TEST(CrushIds, RefusesAnIdItHoldsWhereverItIsKept) {
  for (const int held : {1, 3, 4, 5, 9}) {
    CrushIds ids;
    for (int id = 0; id < held; ++id) EXPECT_TRUE(ids.insert(100 + id)) << held;
    for (int id = 0; id < held; ++id) {
      EXPECT_TRUE(ids.contains(100 + id)) << held << " " << id;
      EXPECT_FALSE(ids.insert(100 + id)) << held << " " << id;
    }
    EXPECT_FALSE(ids.contains(100 + held)) << held;
    EXPECT_FALSE(ids.contains(0)) << held;
    ids.clear();
    for (int id = 0; id < held; ++id) EXPECT_FALSE(ids.contains(100 + id)) << held << " " << id;
    EXPECT_TRUE(ids.insert(100 + held)) << held;
    EXPECT_TRUE(ids.contains(100 + held)) << held;
    EXPECT_FALSE(ids.contains(100)) << held;
    for (int id = 0; id < held; ++id) EXPECT_TRUE(ids.insert(100 + id)) << held << " " << id;
    for (int id = 0; id <= held; ++id) EXPECT_FALSE(ids.insert(100 + id)) << held << " " << id;
  }
}

TEST_F(Crushing, PowerIsUsedUpFromTheTopLayerDown) {
  const std::pair<int, std::string> cases[] = {
      {1, "Q:floor3|R|Q:cover"}, {2, "Q:floor3|R"}, {3, "Q:floor2"}, {5, "Q:floor"}};
  for (const auto& [power, left] : cases) {
    Start({.rows = {"Q:floor3|R|Q:cover2"}});
    Send({0, 0}, {.power = power});
    Settle();
    EXPECT_EQ(TextAt({0, 0}), left) << "power " << power;
  }
}

TEST_F(Crushing, OneActionHitsAPieceOnceUnlessItsKindTakesEveryHit) {
  Start({.rows = {"Q:crate3"}});
  const CrushInfo crush;
  Send({0, 0}, crush);
  Send({0, 0}, crush);
  EXPECT_EQ(PieceAt({0, 0})->level, 2);
  Send({0, 0}, {});
  EXPECT_EQ(PieceAt({0, 0})->level, 1);

  struct Drum : Block_Probe {
    bool IsIdCrush() const override { return false; }
  };
  Start({.rows = {"."}});
  const auto drum = std::make_shared<Drum>();
  drum->level = 3;
  Board().CreateBlock({0, 0}, drum);
  Send({0, 0}, crush);
  Send({0, 0}, crush);
  EXPECT_EQ(drum->level, 1);
}

// A piece on its way out keeps its cell with no hit points left: the next action passes it and hits the floor, which
// its leaving hits too.
TEST_F(Crushing, AHitPassesAPieceThatIsOnItsWayOut) {
  for (const int actions : {1, 2}) {
    Start({.rows = {"Q:floor3|R"}});
    for (int action = 0; action < actions; ++action) Send({0, 0}, {.despawnDelay = 0.5f});
    EXPECT_EQ(PieceAt({0, 0})->level, 0) << actions;
    Settle();
    EXPECT_EQ(TextAt({0, 0}), actions == 1 ? "Q:floor2" : "Q:floor") << actions;
  }
}

TEST_F(Crushing, AKindWithItsOwnWayOfTakingHitsGetsEveryOneWithOrWithoutADelay) {
  // It shares its id with the probe, whose kind takes hits the usual way.
  struct Shield : Block_Probe {
    Routine OnCrush(CrushInfo info) override {
      ++hits;
      return Block_Probe::OnCrush(std::move(info));
    }
    int hits = 0;
  };
  Start({.rows = {"."}});
  const auto shield = std::make_shared<Shield>();
  shield->level = 3;
  Board().CreateBlock({0, 0}, shield);
  Send({0, 0}, {});
  Send({0, 0}, {.effectDelay = 0.1f});
  StepSeconds(0.2f);
  EXPECT_EQ(shield->hits, 2);
  EXPECT_EQ(shield->level, 1);
}

TEST_F(Crushing, ANearCrushReachesTheUnlockedSideNeighbours) {
  for (const bool nearCrush : {true, false}) {
    Start({.rows = {"Q:crate Q:crate Q:crate", "Q:crate R Q:crate", "# Q:crate #"}});
    const BlockPtr red = PieceAt({1, 1});
    Cell({2, 1}).SetState(SlotObject::SlotState::Transform);
    const CrushInfo crush{.nearCrush = nearCrush};
    Send({1, 1}, crush);
    StepSeconds(0.5f);

    for (const Vec2i& side : {Vec2i(1, 0), {0, 1}, {1, 2}}) {
      ASSERT_EQ(ProbeAt(side)->nearHits.size(), nearCrush ? 1u : 0u);
      for (const CrushInfo& hit : ProbeAt(side)->nearHits)
        EXPECT_EQ(std::tie(hit.id, hit.block), std::tie(crush.id, red));
    }
    for (const Vec2i& spared : {Vec2i(2, 1), {0, 2}, {2, 2}}) EXPECT_TRUE(ProbeAt(spared)->nearHits.empty());
  }
}

// Routines run in the order they were started, and crushes with them, however many are hit at once.
TEST_F(Crushing, PiecesHitTogetherGoOnInTheOrderTheyWereHitWithARoutineStartedBetweenThemInItsPlace) {
  Start({.rows = {"R G B"}});
  const std::array<Ref<ResourceObject>, 3> views{PieceAt({0, 0})->View(), PieceAt({1, 0})->View(),
                                                 PieceAt({2, 0})->View()};
  std::vector<bool> shown;
  Send({0, 0}, {});
  Send({1, 0}, {});
  Board().StartRoutine(LookWhenACrushHides([&] {
    for (const Ref<ResourceObject>& view : views) shown.push_back(Shows(*view));
  }));
  Send({2, 0}, {});
  StepSeconds(0.2f);
  EXPECT_THAT(shown, ElementsAre(false, false, true));
  Settle();
}

// A crush stops wherever its piece's routines stop, whether it waits to hide or to leave its cell, and a piece
// switched on again does not take it up. The middle one of three pieces hit together is stopped: a crush that follows
// another is run by a crush list, whatever came before, and the crushes beside it go on.
TEST_F(Crushing, ACrushStopsWithThePiecesRoutines) {
  enum class Stop { SwitchOffAndOn, StopRoutines, StopRoutinesOnceHidden };
  for (const Stop stop : {Stop::SwitchOffAndOn, Stop::StopRoutines, Stop::StopRoutinesOnceHidden}) {
    SCOPED_TRACE(static_cast<int>(stop));
    Start({.rows = {"R G B"}});
    const std::array<BlockPtr, 3> pieces{PieceAt({0, 0}), PieceAt({1, 0}), PieceAt({2, 0})};
    const BlockPtr& piece = pieces[1];
    BlockObject& object = *piece->obj;
    for (int x = 0; x < 3; ++x) Send({x, 0}, {.despawnDelay = 0.5f});
    if (stop == Stop::StopRoutinesOnceHidden) {
      ASSERT_TRUE(StepUntil([&] { return !Shows(*piece->View()); }, 0.2f));
      object.StopAllRoutines();
    } else {
      StepFrames();
      if (stop == Stop::SwitchOffAndOn) {
        object.GetNode().SetActive(false);
        object.GetNode().SetActive(true);
      } else {
        object.StopAllRoutines();
      }
    }
    StepSeconds(1);
    EXPECT_EQ(PieceAt({1, 0}), piece);
    EXPECT_EQ(piece->obj.Get(), &object);
    EXPECT_EQ(Shows(*piece->View()), stop != Stop::StopRoutinesOnceHidden);
    EXPECT_NE(PieceAt({0, 0}), pieces[0]);
    EXPECT_NE(PieceAt({2, 0}), pieces[2]);
  }
}

TEST_F(Crushing, APieceKeepsItsCellHiddenForItsDespawnDelay) {
  Start({.rows = {"Q:crate"}, .goals = "Q:crate:2"});
  const BlockPtr crate = PieceAt({0, 0});
  Send({0, 0}, {.despawnDelay = 0.5f});
  StepSeconds(0.45f);
  EXPECT_EQ(PieceAt({0, 0}), crate);
  EXPECT_FALSE(Shows(*crate->View()));
  EXPECT_EQ(Goal("Q"), 1);

  ASSERT_TRUE(StepUntil([&] { return !PieceAt({0, 0}); }, 0.1f));
  EXPECT_TRUE(crate->obj);
  StepFrames();
  EXPECT_FALSE(crate->obj);
}

// A board torn down in the frame in which a crushed piece has left its cell, before it has gone back to the pool, gives
// back its view with it: carried into the pool still handed out, the view came back under the piece on a later board.
TEST_F(Crushing, APieceThatIsLeavingAsTheBoardIsTornDownGoesBackWithItsView) {
  const TestLevel level{.rows = {"Q:crate"}, .goals = "Q:crate:2"};
  Start(level);
  const BlockPtr crate = PieceAt({0, 0});
  const Ref<Node> piece = &crate->obj->GetNode();
  Send({0, 0}, {});
  ASSERT_TRUE(StepUntil([&] { return !PieceAt({0, 0}); }, 1));
  ASSERT_TRUE(crate->obj);

  Start(level);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->ChildCount(), 0);
}

// A piece that has left stays on, drawing and running nothing, until the pool parks it in a later frame: whatever the
// board asks of it or tells it meanwhile, and once it is parked, it answers as a piece that has gone.
TEST_F(Crushing, APieceThatHasLeftAnswersAsGoneBeforeAndAfterItIsParked) {
  Start({.rows = {". G", "R B"}});
  BlockObject& piece = *PieceAt({0, 0})->obj;
  const Ref<Node> node = &piece.GetNode();
  const ResourceObject& view = *piece.resourceObject;
  piece.Delete(false);
  for (const bool isParked : {false, true}) {
    SCOPED_TRACE(isParked);
    if (isParked) StepFrames();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->IsActiveInHierarchy(), !isParked);
    EXPECT_FALSE(piece.IsInPlay());
    EXPECT_FALSE(Shows(view));
    piece.SetState(BlockState::Normal);
    EXPECT_EQ(piece.State(), BlockState::Transform);
    EXPECT_FALSE(TargetBlock::IsTargetAble(&piece));
    EXPECT_FALSE(Cell({0, 1}).info->PassToNextSlot(&piece));
    Cell({0, 1}).SetBlock(&piece);
    EXPECT_EQ(Cell({0, 1}).Blocks[Layer::Block], nullptr);
    EXPECT_EQ(piece.slot, nullptr);
  }
  Settle();
}

// Hundreds of pieces of a blast start this in one frame, so it must stay the same whichever way it is run.
TEST_F(Crushing, AnOrdinaryPieceShrinksOnlyAfterAPlainMatchWithNothingToFlyToAndAlwaysShowsForATenthFirst) {
  struct Case {
    const char* goals;
    std::string_view parameter;
    bool shrinks;
  };
  for (const Case& test :
       {Case{"", CrushInfo::kPlainMatch, true}, Case{"N:R:2", CrushInfo::kPlainMatch, false}, Case{"", "", false}}) {
    SCOPED_TRACE(fmt::format("goals '{}', parameter '{}'", test.goals, test.parameter));
    Start({.rows = {"R"}, .goals = test.goals});
    const BlockPtr piece = PieceAt({0, 0});
    const Ref<ResourceObject> view = piece->View();
    Send({0, 0}, {.parameter = std::string(test.parameter)});
    EXPECT_EQ(view->Animator()->IsInState("crush"), test.shrinks);
    StepSeconds(0.08f);
    EXPECT_TRUE(Shows(*view));
    EXPECT_TRUE(StepUntil([&] { return !Shows(*view); }, 0.04f));
    ASSERT_TRUE(StepUntil([&] { return !piece->obj; }, 0.1f));
  }
}

// The views of two templates may name other bursts for one colour: a crushed piece shows the one its own view names,
// for the colour that it has when it is crushed, whichever template the pieces crushed before it were shaped with.
TEST_F(Crushing, ACrushedPieceShowsTheBurstThatItsOwnViewNames) {
  const auto viewNaming = [](const Template& red, const Template& green) {
    return Template("View", [red, green](Node& root) {
      root.Add<ResourceObject>();
      ComponentDictionary& names = root.Add<ComponentDictionary>();
      names.effects["R-Crush"] = red;
      names.effects["G-Crush"] = green;
    });
  };
  const auto burstNamed = [](const char* name) { return Template(name, [](Node& root) { root.Add<Effect>(); }); };
  const Template first = burstNamed("First"), second = burstNamed("Second"), green = burstNamed("Green");
  const Template usual = Board().objects.blocks.GetValue(typeid(Block_Normal));
  for (const Template* burst : {&first, &second, &first}) {
    SCOPED_TRACE(burst->Name());
    Board().objects.blocks[Dictionary_Block_ResourceObject::GetTypeName(typeid(Block_Normal))] =
        viewNaming(*burst, green);
    Start({.rows = {"R R B"}});
    // Its view names no burst for the colour that it was shaped with.
    static_cast<Block_Normal&>(*PieceAt({2, 0})).color = BlockColor::G;
    for (const int x : {0, 1, 2}) Send({x, 0}, {});
    std::vector<std::string> shown;
    ASSERT_TRUE(StepUntil(
        [&] {
          for (const int x : {0, 1, 2})
            for (const Node* child : Cell({x, 0}).GetNode().Children())
              if (child->IsActiveSelf() && child->Get<Effect>()) shown.push_back(fmt::format("{} {}", x, child->name));
          return !shown.empty();
        },
        1));
    // The second red piece's burst is one more place of the first's.
    EXPECT_THAT(shown, ElementsAre(fmt::format("0 {}", burst->Name()), "2 Green"));
  }
  Board().objects.blocks[Dictionary_Block_ResourceObject::GetTypeName(typeid(Block_Normal))] = usual;
}

TEST_F(Crushing, ADelayedHitSparesThePieceThatInheritsItsTargetsObject) {
  Start({.rows = {"R"}});
  BlockObject* object = PieceAt({0, 0})->obj;
  ObjectGenerator& pool = ObjectGenerator::Instance();
  while (pool.IdleCount(Board().objects.blockObject) > 0) pool.GenerateObject(Board().objects.blockObject);

  Send({0, 0}, {.effectDelay = 0.2f});
  object->Delete(false);
  ASSERT_EQ(Board().CreateBlock({0, 0}, "N", "B"), object);
  StepSeconds(1);
  EXPECT_EQ(TextAt({0, 0}), "B");
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Crushing, ALargePieceAnswersForAllItsCells) {
  Start({.rows = {"+ +", "Q:big2 +"}});
  const auto big = ProbeAt({0, 0});
  Cell({1, 1}).info->OnClick();
  Cell({0, 1}).info->OnNearCrush({.nearCrush = true});
  EXPECT_EQ(big->taps, 1);
  EXPECT_THAT(big->nearHits, ElementsAre(testing::Field(&CrushInfo::nearCrush, false)));

  const CrushInfo blast;
  for (const SlotObject* cell : Board().slotList) Send(cell->index, blast);
  EXPECT_EQ(big->level, 1);
  Send({1, 0}, {});
  Settle();
  EXPECT_TRUE(Board().GetBlocks().empty());
  EXPECT_FALSE(big->isListed);
}

TEST_F(Crushing, AHitThroughAnotherCellLeavesTheFloorUnderTheOwner) {
  Start({.rows = {"+ +", "Q:floor|Q:big +"}});
  Send({1, 1}, {.power = 2});
  Settle();
  EXPECT_EQ(Text(), (Rows{". .", "Q:floor ."}));
}

TEST_F(Crushing, APieceThatLeavesUnderAHoldGoesBackToThePoolWithItsViewOnlyWhenSentBack) {
  Start({.rows = {"R G B Y"}});
  std::vector<Lease<Node>> pieces, views;
  for (int x = 0; x < 4; ++x) {
    BlockObject& piece = *PieceAt({x, 0})->obj;
    pieces.emplace_back(&piece.GetNode());
    views.emplace_back(&piece.resourceObject->GetNode());
  }
  const auto goneBack = [&] {
    std::string gone;
    for (size_t i = 0; i < pieces.size(); ++i)
      gone += !pieces[i] && !views[i] ? 'x' : pieces[i] && views[i] ? '-' : '?';
    return gone;
  };
  {
    HeldReturns held;
    for (int x = 0; x < 3; ++x) PieceAt({x, 0})->obj->Delete(false);
    EXPECT_EQ(Text(), (Rows{". . . Y"}));
    EXPECT_EQ(held.Count(), 3u);
    EXPECT_EQ(goneBack(), "----");
    held.ReturnUpTo(1);
    EXPECT_EQ(goneBack(), "x---");
    // Sending back ends the hold: a piece that leaves now goes back at once.
    PieceAt({3, 0})->obj->Delete(false);
    EXPECT_EQ(goneBack(), "x--x");
  }
  EXPECT_EQ(goneBack(), "xxxx");
  EXPECT_EQ(HeldReturns::Current(), nullptr);
  Settle();
}

TEST_F(Crushing, DeletingALargePieceReportsItsOtherCellsFirstAndOnlyOnce) {
  Start({.rows = {"+ +", "Q:big4 +"}, .goals = "Q:big:5"});
  BlockObject* big = PieceAt({0, 0})->obj;
  big->Delete(true);
  big->Delete(true);
  EXPECT_THAT(Damage(), ElementsAre("C1 1", "C1 1", "C1 1", "Q 4"));
  EXPECT_EQ(Heard(EventType::DeSpawn).size(), 4u);
  EXPECT_EQ(Goal("Q"), 4);
}

TEST_F(Crushing, AMergeTakesARestingPieceAndHitsItsFloor) {
  Start({.rows = {"Q:floor2|R G"}, .goals = "N:R:2"});
  PieceAt({1, 0})->obj->SetState(BlockState::Drop);
  for (const int x : {0, 1}) PieceAt({x, 0})->OnMerge({.effectDelay = 0.2f});
  EXPECT_EQ(Text(), Rows{"Q:floor G"});
  EXPECT_EQ(Goal("NR"), 2);
  StepSeconds(0.25f);
  EXPECT_EQ(Goal("NR"), 1);
}

TEST_F(Crushing, ACarriedFloorSpreadsWhereItIsAllowedOrForced) {
  Start({.rows = {"R # Q:crate2 # Q:crate2 # R|Q:cover2 # ."}});
  const CrushInfo crush{.spreadBlock = BlockKey("Q:paint").GetNewBlock()};
  for (const int x : {0, 2, 4, 6, 8}) Cell({x, 0}).info->OnCrush(crush, x == 4);
  Settle();
  EXPECT_EQ(Text(), Rows{"Q:paint # Q:crate # Q:paint|Q:crate # R|Q:cover # Q:paint"});
}

TEST_F(Crushing, ASwapCarriesASpreadingFloorIntoItsMatch) {
  Start({.rows = {"B Q:paint|R B", "R G R"}});
  Swap({1, 1}, {1, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{". Q:paint .", "Q:paint|B Q:paint|G Q:paint|B"}));
}

TEST_F(Crushing, ATapFiresOnlyAnUncoveredPieceDuringPlay) {
  Start({.rows = {"Q:button Q:button|Q:cover Q:button"}, .moves = 5});
  Cell({0, 0}).info->OnClick();
  Cell({1, 0}).info->OnClick();
  Game().SetState(GameState::Pause);
  Cell({2, 0}).info->OnClick();
  StepSeconds(0.5f);
  EXPECT_EQ(Text(), Rows{". Q:button|Q:cover Q:button"});
  EXPECT_EQ(ProbeAt({1, 0}, Layer::Overlay)->taps, 1);
  EXPECT_EQ(MovesLeft(), 4);
}

TEST_F(Crushing, ATapOnAPieceThatIsGoingOffAlreadyCostsNoMove) {
  Start({.rows = {"Q:button"}, .moves = 5});
  const auto button = ProbeAt({0, 0});
  Send({0, 0}, {.despawnDelay = 0.5f});
  Tap({0, 0});
  EXPECT_EQ(MovesLeft(), 5);
  EXPECT_EQ(button->taps, 0);
}

TEST_F(Crushing, OnlyTheLastUnlockLooksForAMatch) {
  using enum SlotObject::SlotState;
  Start({.rows = {"R R R"}});
  SlotObject& cell = Cell({1, 0});
  for (const auto state : {Normal, Transform, Transform, Normal}) cell.SetState(state, true);
  StepSeconds(0.5f);
  EXPECT_TRUE(cell.IsLocked());
  EXPECT_EQ(Text(), Rows{"R R R"});
  cell.SetState(Normal, true);
  Settle();
  EXPECT_EQ(Text(), Rows{". . ."});
}

TEST_F(Crushing, AnOrangeGoalPieceIsMostlyEarnedWhenItAppears) {
  Start({.rows = {". ."}, .goals = "N:O:3"});
  Board().CreateBlock({0, 0}, "N", "O");
  Board().CreateBlock({1, 0}, "N", "R");
  EXPECT_THAT(Damage(), ElementsAre("N 3"));
}

}  // namespace
}  // namespace Pebblegrid
