#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/specials/AreaBreaker.h"
#include "Pebblegrid_InGame/specials/BlastFixture.h"
#include "Pebblegrid_InGame/specials/Launch.h"
#include "Pebblegrid_InGame/specials/LawnMowerActivate.h"
#include "Pebblegrid_InGame/specials/LineBreaker.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Pebblegrid_InGame/view/SharedSprite.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "support/board/TestLevel.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;

class Breakers : public BlastFixture {
protected:
  /// Creates a breaker that has not begun yet, so that the test can give it other values than its template's.
  template <class Kind>
  Kind& Prepare(Vec2i pos, Activates key, const std::string& parameter = {}) {
    return Launch<Kind>(pos, key, parameter, 0.01f);
  }
  /// The effects showing on the cell, such as a blast.
  std::vector<Node*> EffectsAt(Vec2i pos) {
    std::vector<Node*> effects;
    for (Node* child : Board().GetSlot(pos)->GetNode().Children())
      if (child->IsActiveSelf() && child->Get<Effect>()) effects.push_back(child);
    return effects;
  }
};

TEST_F(Breakers, EachHitsItsShapeOnce) {
  const struct {
    Activates key;
    Vec2i pivot;
    std::string parameter;
    Rows after;
  } cases[] = {
      {Activates::Block_2x2_Crush, {0, 0}, "", {"22222", "2#222", "22222", "x2222", "xx222"}},
      {Activates::Special_4x1H, {3, 3}, "N", {"22222", "x#xxx", "22222", "22222", "22222"}},
      {Activates::Special_4x1V, {1, 1}, "Y", {"2x222", "2#222", "2x222", "22222", "2x222"}},
      {Activates::Special_4x1_4x1, {2, 1}, "", {"22x22", "2#x22", "22x22", "xxxxx", "22x22"}},
      {Activates::Special_3x3_4x1, {4, 1}, "", {"222xx", "2#2xx", "xxxxx", "xxxxx", "xxxxx"}},
      {Activates::Special_3x3, {0, 4}, "", {"xxx22", "x#x22", "xxx22", "22222", "22222"}},
      {Activates::Special_3x3_3x3, {4, 0}, "", {"22222", "2#xxx", "2xxxx", "2xxxx", "2xxxx"}},
      {Activates::Block_BombSwitch_Crush, {0, 0}, "", {"22222", "x#xx2", "xxxx2", "xxxx2", "xxxx2"}},
      {Activates::Block_LawnMower_Crush, {3, 3}, "L-G", {"22222", "x#xx2", "22222", "22222", "22222"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(EnumName(test.key));
    Lay({"22222", "2#222", "22222", "22222", "22222"});
    EXPECT_EQ(Board().CreateActivate({1, 3}, test.key, test.parameter), nullptr);
    Board().CreateActivate(test.pivot, test.key, test.parameter);
    Settle();
    EXPECT_EQ(Letters(), test.after);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(Breakers, ANumberAsParameterMakesTwoBlastsOneAction) {
  for (const Activates key : {Activates::Block_2x2_Crush, Activates::Special_3x3}) {
    Lay({"3"});
    for (const char* parameter : {"170017", "170017", "no number"}) {
      Board().CreateActivate({0, 0}, key, parameter);
      Settle();
    }
    EXPECT_EQ(Letters(), Rows{"x"}) << EnumName(key);
  }
}

TEST_F(Breakers, BlastsOfOneActionForetellEveryPieceOfTheirAreasHitEachOnceAndForgetThemAtTheirEnd) {
  Lay({"33333"});
  auto& left = Prepare<AreaBreaker>({1, 0}, Activates::Special_3x3, "170017");
  auto& right = Prepare<AreaBreaker>({3, 0}, Activates::Special_3x3, "170017");
  ASSERT_TRUE(StepUntil([&] { return right.expectCrushList.size() > 0; }));
  // Each blast reaches four cells of the row, and the second finds the three in the middle already hit.
  EXPECT_EQ(left.expectCrushList.size(), 4u);
  EXPECT_EQ(right.expectCrushList.size(), 4u);
  Settle();
  EXPECT_EQ(Letters(), Rows{"22222"});
  // Back in the pool, they hold none of those pieces until their next use.
  EXPECT_EQ(left.expectCrushList.size(), 0u);
  EXPECT_EQ(right.expectCrushList.size(), 0u);
}

// A source of a kind that draws as it is made (a plain piece of no named colour) is made for each blast of one action
// as for blasts of two, so the board's random source ends up in the same place; a bomb's source is made once.
TEST_F(Breakers, BlastsOfOneActionShareTheirSourceOnlyWhereMakingItDrawsNothing) {
  const auto drawAfter = [&](const char* first, const char* second) {
    Lay({"2222222"});
    LWRandom::ResetAllGlobalRandoms(7);
    auto& left = Prepare<AreaBreaker>({1, 0}, Activates::Special_3x3, first);
    auto& right = Prepare<AreaBreaker>({5, 0}, Activates::Special_3x3, second);
    left.crushBlockKey = right.crushBlockKey = BlockKey(std::string(Block_Normal::kId), "");
    Settle();
    return LWRandom::GetUniversalRandomValue();
  };
  EXPECT_EQ(drawAfter("170018", "170018"), drawAfter("170019", "170020"));
}

TEST_F(Breakers, ALineTakesItsTimeAcrossHolesAndForetellsItsPieces) {
  Lay({"22#22"});
  auto& line = Prepare<LineBreaker>({0, 0}, Activates::Special_4x1H);
  line.effectDelay = 0.2f;
  StepSeconds(0.5f);
  EXPECT_EQ(Letters(), Rows{"xx#22"});
  EXPECT_EQ(line.expectCrushList.size(), 4u);
  EXPECT_FLOAT_EQ(line.despawnDelay, 1);
  StepSeconds(0.2f);
  EXPECT_EQ(Letters(), Rows{"xx#x2"});
}

TEST_F(Breakers, RocketsShowTheirParticlesUnlessHundredsAreAtWork) {
  // How many of a rocket's particle systems are switched on, of how many.
  const auto particles = [](LineBreaker& rocket) {
    std::pair<int, int> onOfAll;
    rocket.GetNode().Walk(Include::Inactive, [&](Node& part) {
      if (const auto* system = part.Get<ParticleSystem>()) {
        onOfAll.first += system->IsEnabled() ? 1 : 0;
        ++onOfAll.second;
      }
    });
    return onOfAll;
  };
  const int full = static_cast<int>(LineBreaker::kFullParticles);
  Lay({"222", "222", "222"});
  const auto launch = [&](int count) {
    std::vector<std::pair<int, int>> all;
    for (int i = 0; i < count; ++i)
      all.push_back(particles(Prepare<LineBreaker>({i % 3, i / 3 % 3}, Activates::Special_4x1H)));
    return all;
  };
  for (const auto& [on, all] : launch(full)) {
    EXPECT_GT(all, 0);
    EXPECT_EQ(on, all);
  }
  // Up to three times as many at work: one in two of those that come next shows them, and then one in three.
  int trailing = 0;
  for (const auto& [on, all] : launch(2 * full)) {
    EXPECT_TRUE(on == 0 || on == all);
    trailing += on > 0 ? 1 : 0;
  }
  EXPECT_GE(trailing, full / 2);
  EXPECT_LE(trailing, full);
  // Back from the pool on a calm board, every one shows them again.
  Settle();
  for (const auto& [on, all] : launch(full)) EXPECT_EQ(on, all);
  Settle();
}

/// Notes the frame in which a wait of game time ends.
class WaitClock : public Component {
public:
  Routine Await(float seconds, size_t cell) {
    co_await Seconds(seconds);
    endedIn[cell] = Time::Frame();
  }
  std::map<size_t, std::int64_t> endedIn;
};

TEST_F(Breakers, EachCellOfALineGoesInTheFrameThatItsOwnWaitWouldEnd) {
  // Delays that are no whole number of frames, under a time scale that may change on the way, so that every rounding
  // of the count shows.
  struct Case {
    float delay, timeScale, laterScale;
  };
  for (const auto& [delay, timeScale, laterScale] : {Case{0.07f, 1.f, 1.f},
                                                     {0.0333f, 0.7f, 0.7f},
                                                     {1 / 60.f, 1.3f, 1.3f},
                                                     {0.07f, 1.f, 0.45f},
                                                     {0.045f, 0.6f, 2.5f}}) {
    SCOPED_TRACE(delay);
    // All within the breaker's life of a second, on both sides of the pivot: the lines of one sweep are walked
    // together, and each must keep its own count.
    const std::string crates(17, '2');
    const size_t pivot = 5;
    Lay({crates});
    Time::SetScale(timeScale);
    auto& line = Prepare<LineBreaker>({static_cast<int>(pivot), 0}, Activates::Special_4x1H);
    line.effectDelay = delay;
    ASSERT_TRUE(StepUntil([&] { return Letters()[0][pivot] == 'x'; }));

    WaitClock& clock = Node::Create("Clock").Add<WaitClock>();
    for (size_t cell = 0; cell < crates.size(); ++cell)
      if (cell != pivot)
        clock.StartRoutine(clock.Await(delay * static_cast<float>(cell > pivot ? cell - pivot : pivot - cell), cell));
    std::map<size_t, std::int64_t> hitIn;
    for (int frame = 0; frame < 120 && hitIn.size() < crates.size() - 1; ++frame) {
      if (frame == 7) Time::SetScale(laterScale);
      StepFrames();
      for (size_t cell = 0; cell < crates.size(); ++cell)
        if (cell != pivot && Letters()[0][cell] == 'x') hitIn.try_emplace(cell, Time::Frame());
    }
    EXPECT_EQ(hitIn, clock.endedIn);
    Time::SetScale(1);
  }
}

/// Waits as long as `seconds`, then looks.
Routine LookAfter(float seconds, std::function<void()> look) {
  co_await Seconds(seconds);
  look();
}

// Blasts made in one go, as a colour special's bombs are, crush in the order they were made, and a routine started
// between them runs in its place among them, however many come before and after it.
TEST_F(Breakers, BlastsMadeTogetherCrushInTheOrderTheyWereMadeWithARoutineStartedBetweenThemInItsPlace) {
  Lay({"2222222"});
  float crushesAfter = 0;
  const auto blastAt = [&](int x) {
    auto& blast = static_cast<AreaBreaker&>(*Board().CreateActivate({x, 0}, Activates::Special_3x3));
    // Its own cell only: the areas apart, each hit shows whose it was.
    blast.xRange = blast.yRange = {0, 0};
    crushesAfter = blast.effectDelay;
  };
  for (int x = 0; x < 4; ++x) blastAt(x);
  Rows seen;
  Board().StartRoutine(LookAfter(crushesAfter, [&] { seen = Letters(); }));
  for (int x = 4; x < 7; ++x) blastAt(x);
  ASSERT_GT(crushesAfter, 0);
  StepSeconds(crushesAfter + 0.1f);
  EXPECT_EQ(seen, Rows{"xxxx222"});
  Settle();
  EXPECT_EQ(Letters(), Rows{"xxxxxxx"});
}

// Blasts of one frame whose areas overlap, as a colour special's bombs do, hit each piece as often as its kind takes
// hits, however many of the areas it lies in: a plain piece once, a crate once a blast. A piece that arrives between
// two of them, in a cell that the earlier ones found empty, is hit by the later ones.
TEST_F(Breakers, BlastsOfOneFrameThatOverlapHitEachPieceAsOftenAsItsKindTakesHits) {
  Lay({"RG.BY3"});
  float crushesAfter = 0;
  const auto blastAt = [&](int x) {
    auto& blast = static_cast<AreaBreaker&>(*Board().CreateActivate({x, 0}, Activates::Special_3x3));
    blast.xRange = {-1, 1};
    blast.yRange = {0, 0};
    crushesAfter = blast.effectDelay;
  };
  for (const int x : {0, 1, 2, 3}) blastAt(x);
  Board().StartRoutine(LookAfter(crushesAfter, [&] { Board().CreateBlock({2, 0}, "N", "G"); }));
  for (const int x : {3, 4, 5}) blastAt(x);
  Settle();
  EXPECT_EQ(Letters(), Rows{".....x"});
  std::vector<std::string> damage;
  for (const EventInfo& event : Heard(EventType::OnCCWChange))
    damage.push_back(fmt::format("{}{}", event.block->BlockID(), event.param));
  EXPECT_THAT(damage, ElementsAre("N1", "N1", "N1", "N1", "N1", "Q1", "Q1"));
}

// A blast hits every cell of its area once, however large the area, and also where a hit changes the board's pieces on
// the spot, as a booster bag's last does, which leaves its content in its place: the cells after it are read as they
// are then.
TEST_F(Breakers, ALargeBlastHitsEachCellOfItsAreaOnceThoughAHitChangesTheBoard) {
  for (const Vec2i& bag : {Vec2i(-1, -1), Vec2i(0, 1), Vec2i(7, 8)}) {
    SCOPED_TRACE(fmt::format("bag at {}x{}", bag.x, bag.y));
    Rows rows(9, std::string(9, '2'));
    Lay(rows);
    if (bag.x >= 0) {
      Board().GetSlot(bag)->RemoveBlock(Board().GetSlot(bag)->Blocks.Top());
      Board().CreateBlock(bag, "O26", "1");
    }
    auto& blast = Prepare<AreaBreaker>({4, 4}, Activates::Special_3x3);
    blast.xRange = blast.yRange = {-4, 4};
    Settle();
    std::fill(rows.begin(), rows.end(), std::string(9, 'x'));
    Rows after = Letters();
    if (bag.x >= 0) after[static_cast<size_t>(8 - bag.y)][static_cast<size_t>(bag.x)] = 'x';
    EXPECT_EQ(after, rows);
  }
}

// Once a hit has changed the board's pieces, a blast reads anew every cell of its area after it, those that it had
// found with nothing left to do among them: here the plain pieces that an earlier blast of the frame left without hit
// points, which a blast notes as about to be crushed once the board has changed, whether or not a cell with something
// to hit comes after them.
TEST_F(Breakers, ABlastReadsAnewTheCellsAfterAHitThatChangesTheBoard) {
  for (const std::string row : {"2RG", "2RG2"}) {
    SCOPED_TRACE(row);
    Lay({row});
    Board().GetSlot({0, 0})->RemoveBlock(Board().GetSlot({0, 0})->Blocks.Top());
    Board().CreateBlock({0, 0}, "O26", "1");
    auto& first = Prepare<AreaBreaker>({1, 0}, Activates::Special_3x3);
    first.xRange = {0, 1};
    first.yRange = {0, 0};
    auto& second = Prepare<AreaBreaker>({0, 0}, Activates::Special_3x3);
    second.xRange = {0, static_cast<int>(row.size()) - 1};
    second.yRange = {0, 0};
    ASSERT_TRUE(StepUntil([&] { return second.expectCrushList.size() > 0; }));
    EXPECT_EQ(first.expectCrushList.size(), 2u);
    // The bag, whose last hit leaves its content in its place, and every cell after it.
    EXPECT_EQ(second.expectCrushList.size(), row.size());
    Settle();
  }
}

// A blast made together with others stops wherever its routines stop, before its crush or after, and the others go on.
TEST_F(Breakers, ABlastMadeWithOthersStopsWithItsRoutines) {
  enum class Stop { SwitchOff, StopRoutines, StopRoutinesOnceCrushed };
  for (const Stop stop : {Stop::SwitchOff, Stop::StopRoutines, Stop::StopRoutinesOnceCrushed}) {
    SCOPED_TRACE(static_cast<int>(stop));
    Lay({"22222"});
    std::vector<AreaBreaker*> blasts;
    for (int x = 0; x < 5; ++x) {
      blasts.push_back(&static_cast<AreaBreaker&>(*Board().CreateActivate({x, 0}, Activates::Special_3x3)));
      blasts.back()->xRange = blasts.back()->yRange = {0, 0};
    }
    AreaBreaker& stopped = *blasts[3];
    StepFrames();
    if (stop == Stop::StopRoutinesOnceCrushed) StepSeconds(stopped.effectDelay + 0.05f);
    if (stop == Stop::SwitchOff)
      stopped.GetNode().SetActive(false);
    else
      stopped.StopAllRoutines();
    StepSeconds(2);
    EXPECT_EQ(Letters(), Rows{stop == Stop::StopRoutinesOnceCrushed ? "xxxxx" : "xxx2x"});
    // A stopped blast never gives itself back, as at the level's end; the others have.
    EXPECT_THAT(Working(), ElementsAre(Activates::Special_3x3));
  }
}

TEST_F(Breakers, ADiagonalAlwaysStartsAtThePivot) {
  Lay({"222", "222", "222"});
  Prepare<LineBreaker>({1, 1}, Activates::Special_4x1H, "Y").direction = {Direction::Left, Direction::UpRight};
  Settle();
  EXPECT_EQ(Letters(), (Rows{"22x", "xx2", "222"}));
}

TEST_F(Breakers, AFloorIsCarriedOnwardsFromWhereItIsMet) {
  Lay({"GB.pGB"});
  Board().CreateActivate({1, 0}, Activates::Special_4x1H);
  Settle();
  EXPECT_EQ(Letters(), Rows{"...ppp"});

  // Only the mower forces it under an obstacle.
  Lay({"Gp2B"});
  Board().CreateActivate({0, 0}, Activates::Block_LawnMower_Crush, "R-R");
  Settle();
  EXPECT_EQ(Text(), Rows{". Q:paint Q:paint|Q:crate Q:paint"});

  Lay({"GBrGBG"});
  Board().CreateActivate({2, 0}, Activates::Special_3x3);
  Settle();
  EXPECT_EQ(Letters(), Rows{"pppppG"});
}

TEST_F(Breakers, TheExplosionsOfBreakersThatGoOffInOneFrameAreOneEffectWithAPlaceForEach) {
  for (const Activates key : {Activates::Special_3x3, Activates::Special_3x3_3x3, Activates::Special_3x3_4x1,
                              Activates::Block_BombSwitch_Crush}) {
    SCOPED_TRACE(EnumName(key));
    Lay(Rows(7, "xxxxxxx"));
    Board().CreateActivate({0, 0}, key);
    Board().CreateActivate({6, 5}, key);
    const std::vector<Node*> shown = EffectsAt({0, 0});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(EffectsAt({6, 5}).empty());
    const Vec2 step =
        Vec2(Board().GetSlot({6, 5})->GetNode().Position() - Board().GetSlot({0, 0})->GetNode().Position());
    const std::vector<ParticleSystem*> systems = shown[0]->GetAllInChildren<ParticleSystem>(Include::Inactive);
    EXPECT_EQ(systems.size(), 5u);
    // Each part of the explosion shows where it would with the second breaker's explosion on its own.
    for (const ParticleSystem* system : systems) {
      ASSERT_EQ(system->copies.size(), 1u);
      const Affine& toWorld = system->GetNode().LocalToWorld();
      const Vec2 there = toWorld.Point(system->copies[0]) - toWorld.origin;
      EXPECT_NEAR(there.x, step.x, 0.01f);
      EXPECT_NEAR(there.y, step.y, 0.01f);
    }
    // A bomb swells in its blast, there and at the second bomb's cell.
    const std::vector<SharedSprite*> bombs = shown[0]->GetAllInChildren<SharedSprite>(Include::Inactive);
    ASSERT_EQ(bombs.size(), key == Activates::Special_3x3 ? 1u : 0u);
    if (!bombs.empty()) {
      EXPECT_TRUE(bombs[0]->IsActiveAndEnabled());
      ASSERT_EQ(bombs[0]->Copies().size(), 1u);
      EXPECT_NEAR(bombs[0]->Copies()[0].x, step.x, 0.01f);
      EXPECT_NEAR(bombs[0]->Copies()[0].y, step.y, 0.01f);
    }
    Settle();
  }
}

// A breaker's parts, and the blast in which a bomb swells, show in the frame it is made without a delay, and only once
// its delay is over with one.
TEST_F(Breakers, ShowTheirPartsOnceTheirDelayIsOver) {
  for (const Activates key : {Activates::Special_3x3, Activates::Special_3x3_3x3, Activates::Special_4x1H}) {
    for (const float delay : {0.f, 0.3f}) {
      SCOPED_TRACE(fmt::format("{} after {} s", EnumName(key), delay));
      Lay(Rows(5, "22222"));
      const Activate* made = Board().CreateActivate({2, 2}, key, {}, delay);
      ASSERT_TRUE(made);
      ASSERT_EQ(made->activeList.size(), key == Activates::Special_3x3 ? 0u : 1u);
      const auto shows = [&] {
        return made->activeList.empty() ? !EffectsAt({2, 2}).empty() : made->activeList[0]->IsActiveSelf();
      };
      EXPECT_EQ(shows(), delay == 0);
      if (delay > 0) {
        StepSeconds(delay - 0.1f);
        EXPECT_FALSE(shows());
        StepSeconds(0.15f);
        EXPECT_TRUE(shows());
      }
      Settle();
    }
  }
}

TEST_F(Breakers, ABlastShakesTheCameraByItsArea) {
  for (const auto& [xRange, power] : {std::pair{Vec2i(-1, 1), 8.f / 81}, {Vec2i(0, 0), 0.5f}}) {
    Lay({"x"});
    Prepare<AreaBreaker>({0, 0}, Activates::Special_3x3).xRange = xRange;
    Settle();
    EXPECT_FLOAT_EQ(Game().cameraShaker->GetFloat("ShakePower"), power);
  }
}

TEST_F(Breakers, AMowerLocksTheCellsAheadAndFreesThemEvenIfItNeverArrives) {
  Lay({"22222"});
  auto& mower = Prepare<LawnMowerActivate>({4, 0}, Activates::Block_LawnMower_Crush, "L-B");
  mower.effectDelay = 0.8f;
  EXPECT_FLOAT_EQ(mower.GetNode().LocalRotation(), 90);
  StepSeconds(1);
  EXPECT_FALSE(Cell({3, 0}).IsLocked());
  EXPECT_TRUE(Cell({2, 0}).IsLocked());
  Settle();
  EXPECT_EQ(Letters(), Rows{"22xxx"});
  EXPECT_TRUE(IsSettledAndClean());

  EXPECT_THROW(Board().CreateActivate({0, 0}, Activates::Block_LawnMower_Crush, "L-Z"), FormatError);
}

// The blasts' areas that wait for their pieces' places to be worked out belong to the play that made them: a play after
// the game has started afresh, whose frames count from the start again, meets none of them, in whatever frame its own
// blasts go off. Were it to take the last play's frames for its own, its late pass would read past the areas it has.
TEST(PlacesAhead, ABlastAfterTheGameStartsAfreshFindsNoAreaOfTheLastPlay) {
  const auto play = [](bool isFirst) {
    BoardScene()
        .Build(Scenes::Active())
        .InitializeGame(TestLevel{.rows = TestLevel::RandomRows()}.ToRecord().ConvertToData(), 1);
    StepFrames(2);
    // Two blasts go off a frame before a third, so that the third's frame begins with two waiting.
    if (isFirst)
      for (const Vec2i& pivot : {Vec2i(1, 1), Vec2i(7, 7)})
        Launch<AreaBreaker>(pivot, Activates::Special_3x3, {}, 0.01f);
    StepFrames(1);
    Launch<AreaBreaker>({4, 4}, Activates::Special_3x3, {}, 0.01f);
    StepFrames(120);
    FrameLoop::Shutdown();
  };
  play(true);
  play(false);
}

}  // namespace
}  // namespace Pebblegrid
