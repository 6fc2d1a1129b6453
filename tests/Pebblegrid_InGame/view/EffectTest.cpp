/*
 * Runs board effects through stepped frames and checks when they show, where they sit and when
 * they end. A test describes the effect in a Template, has the board make it through CreateEffect
 * or ShowBurst, steps time, and then reads the nodes and components. The effect is held in a
 * Lease, which turns false once the effect has gone back, so the variable that reaches into a live
 * effect also shows its end. Tests about reuse keep one template over several uses and look for
 * state left behind by the use before.
 */
#include "Pebblegrid_InGame/view/Effect.h"

#include <gmock/gmock.h>

#include <optional>

#include "Pebblegrid_InGame/assist/Hint.h"
#include "Pebblegrid_InGame/view/Effect_FakeBlockDrop.h"
#include "Pebblegrid_InGame/view/Effect_FakeBlockFly.h"
#include "Pebblegrid_InGame/view/Effect_LineRender.h"
#include "Pebblegrid_InGame/view/Effect_SlotGlow.h"
#include "Pebblegrid_InGame/view/Effect_Swap.h"
#include "Pebblegrid_InGame/view/Effect_TrailTarget.h"
#include "Pebblegrid_InGame/view/SharedSprite.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/Routine.h"
#include "Platform/render/LineRenderer.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/render/TrailRenderer.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

/// Counts how often its node comes on.
struct Waking : Component {
  void OnEnable() override { ++wakings; }
  int wakings = 0;
};
REGISTER_COMPONENT(Waking);

/// A kind that switches its parts on by an activation of its own, in the frame after it is made.
struct SelfShowingBurst : Effect {
  // Between hiding and showing the routine is suspended for a frame, so the effect is on while its
  // parts are off. Burst places that arrive in that gap meet systems that are still asleep, and
  // must be kept until the second loop wakes them.
  Routine ActivateCoroutine() override {
    for (const Ref<Node>& part : activeList) part->SetActive(false);
    co_await NextFrame();
    for (const Ref<Node>& part : activeList) part->SetActive(true);
  }
};
REGISTER_COMPONENT(SelfShowingBurst);

class EffectTest : public BoardFixture {
protected:
  /// Creates an effect of that kind on the lower left cell, from a template that `setUp` fills in.
  template <class Kind>
  Lease<Kind> Create(std::function<void(Kind&)> setUp, const std::string& parameter = {}, float delay = 0) const {
    // The template lasts for this call alone and holds its own copy of `setUp`. Tests that need
    // the pool to give an object out again keep a template themselves and call CreateEffect
    // directly.
    const Template effect("Effect", [setUp](Node& root) { setUp(root.Add<Kind>()); });
    // The cast is unchecked. It holds because the effect that the template adds is a Kind.
    return static_cast<Kind*>(Board().CreateEffect({0, 0}, effect, parameter, delay));
  }
};

TEST_F(EffectTest, ShowsAfterItsDelayAndThenGoesUnlessItLoops) {
  Start({.rows = {"R"}});
  for (const bool loops : {false, true}) {
    const Lease<Effect> effect = Create<Effect>([loops](Effect& made) {
      made.activeList = {made.GetNode().AddChild("Part")};
      // The two times add up to 0.5 s, or 30 frames at sixty a second. The checks stand on either
      // side of that: after 28 frames the part shows, and after 34 the lease is empty unless the
      // effect loops.
      made.delayTime = made.despawndelay = 0.25f;
      made.isLoop = loops;
    });
    EXPECT_FALSE(effect->activeList[0]->IsActiveSelf());
    StepFrames(28);
    EXPECT_TRUE(effect->activeList[0]->IsActiveSelf());
    StepFrames(6);
    EXPECT_EQ(effect != nullptr, loops);
  }
}

TEST_F(EffectTest, AnEffectFromThePoolWakesItsPartsOnceItsDelayIsOver) {
  Start({.rows = {"R"}});
  const Template origin("Burst", [](Node& root) {
    Effect& effect = root.Add<Effect>();
    effect.delayTime = 0.1f;
    effect.activeList = {root.AddChild("Part")};
    effect.activeList[0]->Add<Waking>();
  });
  // The counter lives on the pooled node and is never reset, so `seen` carries the total from one
  // use to the next. Totals of 2, 3 and 4 give 2, 1 and 1 for the three uses.
  int seen = 0;
  for (int use = 0; use < 3; ++use) {
    const Lease effect = static_cast<Effect*>(Board().CreateEffect({0, 0}, origin));
    Node& part = *effect->activeList[0];
    EXPECT_FALSE(part.IsActiveSelf());
    StepFrames(1);
    EXPECT_TRUE(part.IsActiveSelf());
    // A new object comes with its parts showing, as its template has them; one given back keeps them hidden.
    const int wakings = part.Get<Waking>()->wakings;
    EXPECT_EQ(wakings - std::exchange(seen, wakings), use == 0 ? 2 : 1) << "use " << use;
    // Waits for the effect to go back, for at most 60 frames. The next use can get the same object
    // from the pool only after that, so a lease that still holds ends the test here.
    for (int frame = 0; effect && frame < 60; ++frame) StepFrames(1);
    ASSERT_FALSE(effect);
  }
}

TEST_F(EffectTest, TheBurstsOfOneFrameAreOneEffectThatThrowsOutParticlesAtEachPlace) {
  Start({.rows = {"R R R R"}});
  const auto burstOf = [](int count) {
    return Template("Burst", [count](Node& root) {
      Effect& effect = root.Add<Effect>();
      effect.despawndelay = 0.5f;
      effect.activeList = {root.AddChild("Part")};
      // Off the effect's own place, which it keeps at every other.
      effect.activeList[0]->SetLocalPosition({7, -3, 0});
      ParticleSystem& system = effect.activeList[0]->Add<ParticleSystem>();
      system.burst = count;
      // Lower than the red burst of 3, so that the limit shows in the count: each place gets 2
      // particles, not 3.
      system.maxParticles = 2;
      // A fixed life of one second keeps the particles alive over the few frames in which they are
      // counted.
      system.life = {1, 1};
    });
  };
  const Template red = burstOf(3), blue = burstOf(1);
  // Finds the system of the effect that is showing on a cell, or null if there is none. Effects
  // that are switched off are passed over, while the part is looked up even when inactive, because
  // it stays off until the frame after the burst.
  const auto systemOf = [](const Node& cell) -> ParticleSystem* {
    for (Node* child : cell.Children())
      if (child->IsActiveSelf() && child->Get<Effect>()) return child->GetInChildren<ParticleSystem>(Include::Inactive);
    return nullptr;
  };
  const auto show = [&](const Template& burst, int x) {
    const SlotObject& cell = *Board().GetSlot({x, 0});
    // The same offset is added at each place, so it cancels out when a copy is measured from the
    // effect's own place. What remains is a whole number of steps between cells.
    Board().ShowBurst(cell, burst, cell.GetNode().Position() + Vec3(0, 5, 0));
  };
  const Node& first = Board().GetSlot({0, 0})->GetNode();
  const Vec2 step = Vec2(Board().GetSlot({1, 0})->GetNode().Position() - first.Position());
  // With a zero step all the expected copies would fall on one point, and the comparisons below
  // would prove nothing.
  ASSERT_NE(step, Vec2(0));

  for (int use = 0; use < 2; ++use) {
    // Blue comes between the reds to show that sharing goes by template and not by mere sequence.
    // The first red makes the effect on cell 0, the reds at 2 and 3 join it as copies, and blue
    // gets an effect of its own on cell 1.
    show(red, 0);
    show(blue, 1);
    show(red, 2);
    show(red, 3);
    ParticleSystem* shared = systemOf(first);
    ASSERT_TRUE(shared);
    EXPECT_FALSE(systemOf(Board().GetSlot({2, 0})->GetNode())) << "use " << use;
    ASSERT_TRUE(systemOf(Board().GetSlot({1, 0})->GetNode())) << "use " << use;
    // The places are the system's once it comes on, in the next frame.
    StepFrames(1);
    EXPECT_THAT(shared->copies, testing::ElementsAre(step * 2.f, step * 3.f)) << "use " << use;
    // Blue burst at a single place, which is the effect's own, and that place is not listed among
    // the copies.
    EXPECT_TRUE(systemOf(Board().GetSlot({1, 0})->GetNode())->copies.empty()) << "use " << use;
    StepFrames(1);
    // Two at each of the three places: the most that one system throws out.
    EXPECT_EQ(shared->ParticleCount(), 6) << "use " << use;
    StepFrames(1);

    // The next frame's bursts are an effect of their own, which the pool may give out again later: it must not keep
    // the places of its last use.
    show(red, 1);
    ParticleSystem* next = systemOf(Board().GetSlot({1, 0})->GetNode());
    ASSERT_TRUE(next);
    StepFrames(1);
    EXPECT_TRUE(next->copies.empty()) << "use " << use;
    // Longer than the despawn delay of 0.5 s, so the second round starts with the effects of the
    // first one back in the pool.
    StepSeconds(1);
  }
}

TEST_F(EffectTest, EachPlaceOfABurstKeepsWhereTheBoardWasAtItsOwnMoment) {
  Start({.rows = {"R R R"}});
  const Template burst("Burst", [](Node& root) {
    Effect& effect = root.Add<Effect>();
    effect.despawndelay = 0.5f;
    effect.activeList = {root.AddChild("Part")};
    effect.activeList[0]->SetLocalPosition({7, -3, 0});
    effect.activeList[0]->Add<ParticleSystem>().burst = 1;
  });
  const SlotObject& first = *Board().GetSlot({0, 0});
  // Both positions are read before the board moves. They stay fixed points in the world, while the
  // effect on the first cell is carried along with the board.
  const Vec3 second = Board().GetSlot({1, 0})->GetNode().Position();
  const Vec3 third = Board().GetSlot({2, 0})->GetNode().Position();
  const Vec2 step = Vec2(second - first.GetNode().Position());
  Board().ShowBurst(first, burst, first.GetNode().Position());
  Board().ShowBurst(first, burst, second);
  // The board moves on between two pieces' bursts, as a shake moves it: the third place is where it was in the world.
  Node& board = Board().GetNode();
  const Vec2 shift{0, 40};
  board.SetLocalPosition(board.LocalPosition() + Vec3(shift, 0));
  // With the first cell at p, the effect is now at p + shift and the third place is still p + 2 *
  // step, which makes the copy 2 * step - shift. The second place was taken before the move and
  // stays at one step.
  Board().ShowBurst(first, burst, third);
  StepFrames(1);
  const ParticleSystem* system = first.GetNode().GetInChildren<ParticleSystem>(Include::Inactive);
  ASSERT_TRUE(system);
  EXPECT_THAT(system->copies, testing::ElementsAre(step, step * 2.f - shift));
}

// Held together, a frame's places reach each system and shared sprite as they do one by one, in their order: for a
// system that is on (its copies at once) and for one whose part is off (its copies once it comes on), a sprite drawn
// before the effect's own place among them.
TEST_F(EffectTest, BurstsHeldTogetherGetTheirPlacesAsOneByOne) {
  Start({.rows = {"R R R R"}});
  for (const bool partIsOff : {false, true}) {
    const Template burst("Burst", [partIsOff](Node& root) {
      Effect& effect = root.Add<Effect>();
      effect.despawndelay = 0.2f;
      Node& part = root.AddChild("Part");
      part.SetLocalPosition({7, -3, 0});
      part.Add<ParticleSystem>().burst = 1;
      // With an empty list the part is on from the start, which gives the case of a system that
      // can take its copies at once.
      if (partIsOff) effect.activeList = {part};
      root.AddChild("Sprite").Add<SharedSprite>();
    });
    // What each shows, in a frame of its own: the effect sits on the first cell, the other cells come in an order
    // that the sprite sorts.
    const auto show = [&](bool isHeld) {
      // The hold lasts as long as the optional has a value. Without `isHeld` it stays empty, and
      // the same calls go through one by one.
      std::optional<BurstHold> hold;
      if (isHeld) hold.emplace();
      for (const int x : {1, 3, 0, 2}) {
        const SlotObject& cell = *Board().GetSlot({x, 0});
        // The offset differs from cell to cell, so swapped or mixed up places can't compare equal.
        // Measured from cell 1, cell 3 lies at two steps plus (2, 4) and cell 0 at minus one step
        // plus (-1, -2).
        Board().ShowBurst(cell, burst, cell.GetNode().Position() + Vec3(x, 2 * x, 0));
      }
      // Ends the hold before anything is read, since the sprite's copies are looked at in this
      // same frame. On an empty optional this does nothing.
      hold.reset();
      const Node& first = Board().GetSlot({1, 0})->GetNode();
      const ParticleSystem* system = first.GetInChildren<ParticleSystem>(Include::Inactive);
      const SharedSprite* sprite = first.GetInChildren<SharedSprite>(Include::Inactive);
      // An ASSERT can't be used in a lambda that returns a value, so the pointers are tested again
      // before each use below.
      EXPECT_TRUE(system && sprite);
      std::pair<std::vector<Vec2>, std::vector<Vec2>> copies;
      if (sprite) copies.second = sprite->Copies();
      // The sprite is read before this step and the system after it, because a system whose part
      // was off gets its copies when the part comes on.
      StepFrames(1);
      if (system) copies.first = system->copies;
      // Outlasts the despawn delay of 0.2 s, so that the next call of `show` doesn't meet this
      // effect still on the board.
      StepSeconds(0.5f);
      return copies;
    };
    const auto oneByOne = show(false);
    // Four bursts make three copies, as the first one is the effect's own place. Checking the size
    // also keeps two empty results from passing as equal.
    EXPECT_EQ(oneByOne.first.size(), 3u) << partIsOff;
    EXPECT_EQ(show(true), oneByOne) << partIsOff;
  }
}

// Its parts are off when the places come, but it switches them on without the hand-over of the plain kind: the places
// reach its systems all the same.
TEST_F(EffectTest, ABurstOfAKindWithAnActivationOfItsOwnThrowsOutParticlesAtEachPlace) {
  Start({.rows = {"R R"}});
  const Template burst("Burst", [](Node& root) {
    Effect& effect = root.Add<SelfShowingBurst>();
    effect.activeList = {root.AddChild("Part")};
    ParticleSystem& system = effect.activeList[0]->Add<ParticleSystem>();
    system.burst = 1;
    system.life = {1, 1};
  });
  const SlotObject& first = *Board().GetSlot({0, 0});
  const Vec3 second = Board().GetSlot({1, 0})->GetNode().Position();
  Board().ShowBurst(first, burst, first.GetNode().Position());
  Board().ShowBurst(first, burst, second);
  // Leaves time for the routine to hide its part, wait for the next frame and show it again, and
  // for the system to throw out its particles.
  StepFrames(2);
  const ParticleSystem* system = first.GetNode().GetInChildren<ParticleSystem>(Include::Inactive);
  ASSERT_TRUE(system);
  ASSERT_TRUE(system->GetNode().IsActiveInHierarchy());
  EXPECT_THAT(system->copies, testing::ElementsAre(Vec2(second - first.GetNode().Position())));
  // One particle at the effect's own place and one at the copy.
  EXPECT_EQ(system->ParticleCount(), 2);
}

TEST_F(EffectTest, AGlowFadesOverItsDelayAndStartsBrightAgain) {
  Start({.rows = {"R"}});
  const Template origin("Glow", [](Node& root) { root.Add<Effect_SlotGlow>().sr = root.Add<SpriteRenderer>(); });
  for (int use = 0; use < 2; ++use) {
    const Lease glow = static_cast<Effect_SlotGlow*>(Board().CreateEffect({0, 0}, origin, "", 0.5f));
    // The first use left the sprite faded, so in the second round this shows that the brightness
    // is set anew for a glow from the same template.
    EXPECT_EQ(glow->sr->color.a, 1);
    // The glow lasts 0.5 s, or 30 frames: 15 frames are half of it, and the 17 after that carry it
    // past its end.
    StepFrames(15);
    EXPECT_LT(glow->sr->color.a, 0.6f);
    StepFrames(17);
    EXPECT_FALSE(glow);
  }
}

TEST_F(EffectTest, TheSwapArrowPointsTheWayOfTheSwap) {
  Start({.rows = {"R"}});
  // The first entry is a written-out pair so that the type of the list can be deduced from it. The
  // last one, "x", is no known direction and turns the arrow like "1".
  for (const auto& [parameter, degrees] : {std::pair("4", 0), {"2", 180}, {"8", 90}, {"1", -90}, {"x", -90}})
    EXPECT_EQ(Create<Effect_Swap>([](auto&) {}, parameter)->GetNode().Rotation(), degrees) << parameter;
}

TEST_F(EffectTest, APictureLeavesTheCellAboveAGapWhileItsPieceArrivesBelow) {
  // The last row is y = 0, so the piece starts at (0, 3), falls through the gap at y = 2 and y = 1
  // and lands in the empty cell at (0, 0).
  Start({.rows = {"R", "~", "~", "."}});
  Lease<Effect_FakeBlockDrop> picture;
  for (int frame = 0; frame < 10 && !picture; ++frame) {
    StepFrames(1);
    picture = Cell({0, 3}).GetNode().GetInChildren<Effect_FakeBlockDrop>();
  }
  StepFrames(3);
  const Node& piece = Cell({0, 0}).Blocks.Top()->GetNode();
  EXPECT_LT(piece.LocalPosition().y, Global::SlotOffset);
  // Picture and piece move together, each measured from its own cell. While the piece comes down
  // from SlotOffset to 0 above the lower cell, the picture sinks from 0 to -SlotOffset below the
  // upper one.
  EXPECT_NEAR(picture->GetNode().LocalPosition().y, piece.LocalPosition().y - Global::SlotOffset, 0.01f);
  EXPECT_EQ(picture->spriteAssistant->sr[0]->sprite.Id(), "board/piece_R");
  Settle();
  EXPECT_FALSE(picture);
}

TEST_F(EffectTest, AThrownPictureArcsOntoItsTargetInItsFlightTime) {
  Start({.rows = {"R G B Y P"}});
  const auto setUp = [](Effect_FakeBlockFly& made) {
    Node& picture = made.GetNode().AddChild("Picture");
    made.spriteAssistant = picture.Add<SpriteAssistant>();
    made.spriteAssistant->sr = {picture.Add<SpriteRenderer>()};
    made.scaleCurve = {{{0, 1}, {0.5f, 1.5f}, {1, 1}}};
    // With a linear curve half the time is half the way, so the middle of the flight can be worked
    // out from the cells.
    made.moveCurve = Curve::Of(Ease::Linear);
  };
  const auto fly = Create<Effect_FakeBlockFly>(setUp, "N:G", 1);
  fly->SetTarget(&Cell({4, 0}).GetNode());
  StepFrames(30);
  // The flight takes 1 s, so after 30 frames the picture is midway between cells 0 and 4. That is
  // over cell 2, raised by the height of the arc. The 33 frames that follow take it past its end.
  const Vec2 top = Vec2(Cell({2, 0}).GetNode().Position()) + Vec2(0, 96);
  EXPECT_LT(glm::distance(Vec2(fly->spriteAssistant->GetNode().Position()), top), 6);
  StepFrames(33);
  EXPECT_FALSE(fly);
}

TEST_F(EffectTest, ATrailShakesItsTargetOnlyForAsLongAsBothLast) {
  Start({.rows = {"R G B"}});
  Node& piece = Cell({2, 0}).Blocks.Top()->GetNode();
  const auto launch = [&] {
    const auto trail = Create<Effect_TrailTarget>([](Effect_TrailTarget& made) { made.speed = 600; });
    trail->SetTarget(&piece);
    trail->DoScaleAnimation();
    // Cells are 64 apart, so the way of 128 takes about 13 frames at a speed of 600. The rest of
    // the 40 frames pass with the trail on its target, shaking it.
    StepFrames(40);
    return trail;
  };

  const auto first = launch();
  EXPECT_EQ(first->GetNode().Position(), piece.Position());
  EXPECT_NE(piece.LocalRotation(), 0);
  // Ends the trail while the piece lives on. The piece must come to rest unturned and at its plain
  // scale, not stay as the shake last left it.
  first->OnDespawn();
  StepFrames(10);
  EXPECT_EQ(piece.LocalRotation(), 0);
  EXPECT_EQ(piece.LocalScale(), Vec3(1));

  const auto second = launch();
  // The other way round: the target goes first. The new piece on the same cell must not keep the
  // trail alive or take the old one's place.
  Cell({2, 0}).Blocks.Top()->Delete(false);
  Board().CreateBlock({2, 0}, BlockKey("N:Y"));
  StepFrames(1);
  EXPECT_FALSE(second);
}

TEST_F(EffectTest, ATrailsWakeRestsOnceItHasStoodLongerThanItsPointsLastAndWakesWhenItMovesOrIsUsedAgain) {
  Start({.rows = {"R G B"}});
  // Not a piece, which the board would see moved by hand.
  Node& target = Cell({2, 0}).GetNode().AddChild("Target");
  const Template ray("Ray", [](Node& root) {
    root.Add<Effect_TrailTarget>().speed = 6000;
    Node& wake = root.AddChild("Wake");
    wake.Add<TrailRenderer>().seconds = 0.3f;
    root.Get<Effect_TrailTarget>()->wakes = {&wake};
  });
  const auto launch = [&] {
    const Lease<Effect_TrailTarget> trail = static_cast<Effect_TrailTarget*>(Board().CreateEffect({0, 0}, ray));
    // Checked before any frame has passed. For the second launch this means that a wake which was
    // resting when its trail went back is on again at once.
    EXPECT_TRUE(trail->wakes[0]->IsActiveInHierarchy());
    trail->SetTarget(&target);
    // At 6000 a second the trail covers 100 in a frame, so the way of 128 is done in the second
    // one.
    StepFrames(2);
    EXPECT_EQ(trail->GetNode().Position(), target.Position());
    return trail;
  };
  const auto isAwake = [](const Effect_TrailTarget& trail) { return trail.wakes[0]->IsActiveInHierarchy(); };

  const auto first = launch();
  // The wake's points last 0.3 s. It is still awake after standing for 0.25 s and rests after 0.35
  // s.
  StepSeconds(0.25f);
  EXPECT_TRUE(isAwake(*first));
  StepSeconds(0.1f);
  EXPECT_FALSE(isAwake(*first));
  target.SetPosition(target.Position() + Vec3(0, 40, 0));
  StepFrames(1);
  EXPECT_TRUE(isAwake(*first));

  StepSeconds(0.4f);
  ASSERT_FALSE(isAwake(*first));
  // Kept so that the second launch can be shown to reuse this very node; on a new one the check of
  // its wake would prove nothing about reuse.
  Node* const used = &first->GetNode();
  first->OnDespawn();
  StepFrames(1);
  const auto second = launch();
  EXPECT_EQ(&second->GetNode(), used);
  EXPECT_TRUE(isAwake(*second));
}

TEST_F(EffectTest, ATrailEndedWithItsTargetGoneStopsDrawingAtOnceAndGoesBackAtItsNextUpdate) {
  Start({.rows = {"R G B"}});
  const Template ray("Ray", [](Node& root) {
    auto& trail = root.Add<Effect_TrailTarget>();
    trail.speed = 6000;
    Node& wake = root.AddChild("Wake");
    wake.Add<TrailRenderer>().seconds = 0.3f;
    trail.wakes = {&wake};
    trail.ring = &root.AddChild("Ring").Add<SpriteRenderer>();
  });
  const auto launch = [&](Vec2i at) {
    const Lease<Effect_TrailTarget> trail = static_cast<Effect_TrailTarget*>(Board().CreateEffect({0, 0}, ray));
    trail->SetTarget(&Cell(at).Blocks.Top()->GetNode());
    StepFrames(2);
    EXPECT_TRUE(trail->ring->IsActiveAndEnabled());
    EXPECT_TRUE(trail->wakes[0]->IsActiveInHierarchy());
    return trail;
  };

  const auto first = launch({2, 0});
  Node* const used = &first->GetNode();
  Cell({2, 0}).Blocks.Top()->Delete(false);
  // With the target gone the trail is still held after this call, but its ring and wake are
  // already off. Its next update gives it back.
  first->EndWithTarget();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->ring->IsActiveAndEnabled());
  EXPECT_FALSE(first->wakes[0]->IsActiveInHierarchy());
  StepFrames(1);
  EXPECT_FALSE(first);

  // Used again, it draws its ring; with its target still there, it goes at once.
  const auto second = launch({1, 0});
  EXPECT_EQ(&second->GetNode(), used);
  second->EndWithTarget();
  EXPECT_FALSE(second);
  EXPECT_TRUE(Cell({1, 0}).Blocks.Top()->GetNode().IsActiveInHierarchy());
}

TEST_F(EffectTest, ATrailToldItsTargetGoesOffNextFrameLeavesOutThatFramesUpdateAlone) {
  Start({.rows = {"R G B"}});
  Node& target = Cell({2, 0}).GetNode().AddChild("Target");
  // One unit a frame, so the trail is still far from its target, 128 away, through all the steps
  // below, and a frame without movement can only be the skipped one.
  const Template ray("Ray", [](Node& root) { root.Add<Effect_TrailTarget>().speed = 60; });
  const Lease<Effect_TrailTarget> trail = static_cast<Effect_TrailTarget*>(Board().CreateEffect({0, 0}, ray));
  trail->SetTarget(&target);
  StepFrames(1);
  const float startX = trail->GetNode().Position().x;
  trail->SkipUpdateOfNextFrame();
  StepFrames(1);
  EXPECT_EQ(trail->GetNode().Position().x, startX);
  StepFrames(1);
  EXPECT_GT(trail->GetNode().Position().x, startX);
}

TEST_F(EffectTest, AHintsOutlineGoesRoundItsMatchUntilAPieceLeaves) {
  // The outline passes through the middle of the world.
  Start({.rows = {"G B R Y", "R R B Y"}});
  const auto outline = Create<Effect_LineRender>([](Effect_LineRender& made) {
    made.line = made.GetNode().Add<LineRenderer>();
    made.despawndelay = 5;
  });
  const auto match = std::make_shared<MatchResult>();
  match->targetSlots = {Cell({0, 0}), Cell({1, 0}), Cell({2, 1})};
  // The red at (2, 1) would change places with the blue at (2, 0). The outline goes round the
  // match as it will lie after the move, in the cells (0, 0) to (2, 0), and not round the cell the
  // piece comes from.
  outline->hint = std::make_shared<Hint>(Hint{.fromSlot = Cell({2, 1}), .toSlot = Cell({2, 0}), .match = match});
  StepFrames(1);

  // Three cells of 64 in a row make a box from (-128, -64) to (64, 0). The line starts at its
  // upper left corner, runs down and then to the right, with a point at each of the eight cell
  // corners on the way.
  const std::vector<Vec2> points(outline->line->points.begin(), outline->line->points.end());
  EXPECT_EQ(points,
            (std::vector<Vec2>{{-128, 0}, {-128, -64}, {-64, -64}, {0, -64}, {64, -64}, {64, 0}, {0, 0}, {-64, 0}}));
  // This piece isn't part of the match, yet its leaving ends the outline at once, long before the
  // 5 s are over.
  Cell({3, 1}).Blocks.Top()->Delete(false);
  EXPECT_FALSE(outline);
}

}  // namespace
}  // namespace Pebblegrid
