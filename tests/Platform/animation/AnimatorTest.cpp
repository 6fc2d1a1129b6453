#include <bit>

#include "Platform/Prelude.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/Record.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

struct AnimatorTest : testing::Test {
  AnimatorTest() {
    animator.onEvent.Subscribe([this](const std::string& name) { events += name; });
  }
  void ExpectRest() const {
    EXPECT_EQ(body.LocalPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(picture.color.a, 1);
    EXPECT_EQ(picture.sprite.Id(), "ui/coin");
    EXPECT_FALSE(node.Find("Glow")->IsActiveSelf());
  }

  Node& node = Template::Load("test/animation#piece").Instantiate();
  Animator& animator = *node.Get<Animator>();
  Node& body = *node.Find("Body");
  SpriteRenderer& picture = *body.Get<SpriteRenderer>();
  std::string events;
};

TEST_F(AnimatorTest, BeginsInItsStartStateAndGoesOnToTheNext) {
  EXPECT_EQ(body.LocalScale().x, 0);
  StepFrames(11);
  EXPECT_EQ(animator.CurrentState(), StateId("create"));
  StepFrames();
  EXPECT_TRUE(animator.IsInState("idle"));
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_EQ(body.LocalScale().x, 2);
}

TEST_F(AnimatorTest, HoldsTheLastPoseWithTimeRunningOnUntilAnotherStatePlays) {
  animator.Play("hit");
  StepFrames(60);
  EXPECT_EQ(body.LocalPosition().x, 40);
  EXPECT_EQ(picture.color.a, 0.5f);
  EXPECT_EQ(picture.sprite.Id(), "ui/star");
  EXPECT_TRUE(node.Find("Glow")->IsActiveSelf());
  EXPECT_NEAR(animator.NormalizedTime(), 2, 0.001f);
  EXPECT_EQ(events, "HitDone");
  animator.Play("idle");
  ExpectRest();
}

// At rest in "idle" it sleeps. A state that holds still is posed as it is entered and leaves it asleep; whatever comes
// after it plays and raises its events as it would after any other state.
TEST_F(AnimatorTest, AStateThatHoldsStillEnteredAsleepIsPosedAndWhatFollowsPlaysOnTime) {
  StepSeconds(0.5f);
  ASSERT_TRUE(animator.IsInState("idle"));
  animator.Play("nudge", 1);
  EXPECT_EQ(body.LocalPosition().x, 15);
  StepSeconds(1);
  EXPECT_EQ(body.LocalPosition().x, 15);
  EXPECT_TRUE(animator.IsInState("nudge", 1));

  animator.Play("hit");
  StepSeconds(0.2f);
  EXPECT_EQ(events, "");
  EXPECT_NEAR(body.LocalPosition().x, 27, 0.01f);
  StepSeconds(0.1f);
  EXPECT_EQ(events, "Hit");
  StepSeconds(0.3f);
  EXPECT_EQ(events, "HitDone");
  EXPECT_EQ(body.LocalPosition().x, 45);
}

TEST_F(AnimatorTest, SwitchedOffInItsSleepItComesBackInItsStartStateAndPlaysItThrough) {
  StepSeconds(0.5f);
  ASSERT_TRUE(animator.IsInState("idle"));
  node.SetActive(false);
  StepSeconds(1);
  node.SetActive(true);
  EXPECT_TRUE(animator.IsInState("create"));
  EXPECT_EQ(body.LocalScale().x, 0);
  StepSeconds(0.5f);
  EXPECT_TRUE(animator.IsInState("idle"));
  EXPECT_EQ(body.LocalScale().x, 2);
}

TEST_F(AnimatorTest, ComesOutOfAPoolAsNew) {
  animator.SetBool("IsOn", true);
  animator.Play("hit");
  animator.On("Hit", {}, [this] { node.SetActive(false); });
  StepFrames(40);
  animator.Play("hit");
  node.SetActive(true);
  EXPECT_EQ(events, "Hit");
  EXPECT_TRUE(animator.IsInState("create"));
  EXPECT_FALSE(animator.GetBool("IsOn"));
  ExpectRest();
}

TEST_F(AnimatorTest, CountsEveryStateItEntersOrLeavesSoThatTheSameCountMeansTheSameState) {
  const auto counts = [&](const std::function<void()>& change) {
    const int before = animator.StatesEntered();
    change();
    return animator.StatesEntered() - before;
  };
  EXPECT_EQ(counts([] { StepFrames(); }), 0);
  EXPECT_EQ(counts([] { StepSeconds(0.5f); }), 1) << "create goes on to idle";
  EXPECT_EQ(counts([&] { animator.Play("hit"); }), 1);
  EXPECT_EQ(counts([&] { animator.Play("hit"); }), 1) << "played afresh";
  EXPECT_EQ(counts([&] { animator.SetBool("IsOn", true); }), 1) << "chosen by a parameter";
  EXPECT_EQ(counts([&] { node.SetActive(false); }), 1);
  EXPECT_EQ(counts([&] { node.SetActive(true); }), 1) << "the start state";
  EXPECT_EQ(counts([&] { animator.Rebind(); }), 2) << "stopped and begun again";
  EXPECT_EQ(counts([&] { animator.Play(StateId("no such state")); }), 0);
}

TEST_F(AnimatorTest, TakesAChangeMadeByCodeAsTheNewRest) {
  body.SetLocalScale(3);
  StepSeconds(1);
  EXPECT_EQ(body.LocalScale().x, 3);
}

TEST_F(AnimatorTest, EachPropertyIsLaidOverWhatCodeLastSetItToWhetherTracksShareItOrNot) {
  // "grow" moves two properties of one node, each by a track of its own; "walk" moves one place by two tracks.
  Node& walker = Template::Load("test/animation#walker").Instantiate();
  Node& shadow = *walker.Find("Shadow");
  Node& feet = *walker.Find("Body");
  StepFrames(30);
  EXPECT_NEAR(shadow.LocalScale().x, 2, 1e-3f);
  EXPECT_NEAR(shadow.Get<SpriteRenderer>()->color.a, 0.5f, 1e-3f);
  shadow.SetLocalScale(4);
  StepFrames(15);
  EXPECT_NEAR(shadow.LocalScale().x, 4 * 2.5f, 1e-2f);
  EXPECT_NEAR(shadow.Get<SpriteRenderer>()->color.a, 0.25f, 1e-2f);

  walker.Get<Animator>()->Play("walk");
  EXPECT_EQ(shadow.LocalScale().x, 4);
  EXPECT_EQ(shadow.Get<SpriteRenderer>()->color.a, 1);
  StepFrames(30);
  EXPECT_NEAR(feet.LocalPosition().x, 10 + 30, 1e-2f);
  EXPECT_NEAR(feet.LocalPosition().y, 15, 1e-2f);
  walker.Destroy();
}

// A track that holds still before its first key or after its last, while others move on, still lays its key over
// whatever code sets: a scale over the new rest, an alpha in place of it. Another state's keys are laid at once.
TEST(AnimatorHolding, ATrackHoldingStillLaysItsKeyOverWhatCodeSets) {
  Node& flyer = Template::Load("test/animation#flyer").Instantiate();
  Node& body = *flyer.Find("Body");
  float& alpha = body.Get<SpriteRenderer>()->color.a;
  StepSeconds(0.2f);
  EXPECT_EQ(body.LocalScale().x, 2);
  EXPECT_EQ(alpha, 1);
  body.SetLocalScale(3);
  alpha = 0.25f;
  StepFrames();
  EXPECT_EQ(body.LocalScale().x, 6);
  EXPECT_EQ(alpha, 1) << "before its first key";
  StepFrames();
  EXPECT_EQ(body.LocalScale().x, 6);

  StepSeconds(0.5f);
  EXPECT_EQ(alpha, 0);
  alpha = 0.5f;
  body.SetLocalScale(1);
  StepFrames();
  EXPECT_EQ(alpha, 0) << "after its last key";
  EXPECT_EQ(body.LocalScale().x, 2);

  StepSeconds(0.5f);
  flyer.Get<Animator>()->Play("hover");
  EXPECT_EQ(body.LocalPosition().x, 5);
  EXPECT_EQ(body.LocalScale().x, 0.5f);
  EXPECT_EQ(alpha, 0.75f);
  flyer.Destroy();
}

// A state that owns what it animates passes over the tracks that hold still, and poses as one that does not, frame by
// frame: as a track comes to hold, when it moves again, when the state begins afresh part way and when another state
// with keys of its own takes over.
TEST(AnimatorHolding, AStateThatOwnsWhatItAnimatesPosesAsOneThatDoesNot) {
  Node& flyer = Template::Load("test/animation#flyer").Instantiate();
  Node& owner = Template::Load("test/animation#ownFlyer").Instantiate();
  const auto pose = [](Node& root) {
    Node& body = *root.Find("Body");
    return std::tuple(body.LocalPosition(), body.LocalScale(), body.Get<SpriteRenderer>()->color.a);
  };
  const std::map<int, std::string> plays = {{40, "idle"}, {80, "hover"}, {84, "idle"}, {88, "hover"}};
  for (int frame = 0; frame < 92; ++frame) {
    if (const auto play = plays.find(frame); play != plays.end()) {
      flyer.Get<Animator>()->Play(play->second);
      owner.Get<Animator>()->Play(play->second);
    }
    StepFrames();
    ASSERT_EQ(pose(flyer), pose(owner)) << "frame " << frame;
  }
  EXPECT_EQ(std::get<1>(pose(owner)).x, 0.5f);
  flyer.Destroy();
  owner.Destroy();
}

// A sprite's size is posed in one pass, as a node's scale is, and lands where the long way puts it: as it grows and
// holds, over a size that code sets, and as another state takes over and the first begins afresh.
TEST(AnimatorHolding, ASpritesSizeIsPosedInOnePassAsTheLongWayPosesIt) {
  Node& sizer = Template::Load("test/animation#sizer").Instantiate();
  Node& longWay = Template::Load("test/animation#sizerTheLongWay").Instantiate();
  const auto picture = [](Node& root) -> SpriteRenderer& { return *root.Find("Body")->Get<SpriteRenderer>(); };
  const std::map<int, std::string> plays = {{45, "hold"}, {50, "idle"}};
  for (int frame = 0; frame < 60; ++frame) {
    if (const auto play = plays.find(frame); play != plays.end()) {
      sizer.Get<Animator>()->Play(play->second);
      longWay.Get<Animator>()->Play(play->second);
    }
    if (frame == 10 || frame == 40)
      for (Node* root : {&sizer, &longWay}) picture(*root).size = Vec2(5, 7);
    StepFrames();
    ASSERT_EQ(picture(sizer).size, picture(longWay).size) << "frame " << frame;
    ASSERT_EQ(picture(sizer).color.a, picture(longWay).color.a) << "frame " << frame;
  }
  EXPECT_GT(picture(sizer).size->x, 20) << "growing again";
  EXPECT_LT(picture(sizer).size->x, 60) << "growing again";
  sizer.Destroy();
  longWay.Destroy();
}

#ifndef NDEBUG
TEST(AnimatorHoldingDeathTest, ACheckedBuildStopsWhereCodeChangesWhatAnOwningStateHolds) {
  EXPECT_DEATH(
      {
        Node& owner = Template::Load("test/animation#ownFlyer").Instantiate();
        StepSeconds(0.2f);
        owner.Find("Body")->SetLocalScale(3);
        StepFrames();
      },
      "changed by something else");
}
#endif

TEST_F(AnimatorTest, AStateThatMovesFewerPropertiesThanAnEarlierOneLeavesTheOthersToCode) {
  // "create" moves the scale alone; the place, alpha, sprite and glow that "hit" moved go back to rest as it takes
  // over, at once or by a cross-fade, and stay wherever code puts them while it plays.
  for (const float fadeSeconds : {0.f, 0.1f}) {
    SCOPED_TRACE(fadeSeconds);
    animator.Play("hit");
    StepFrames(10);
    animator.CrossFade("create", fadeSeconds);
    StepFrames(7);
    ExpectRest();
    EXPECT_GT(body.LocalScale().x, 1);
    picture.color.a = 0.75f;
    body.SetLocalPosition({12, 0, 0});
    StepFrames(2);
    EXPECT_EQ(body.LocalPosition(), Vec3(12, 0, 0));
    EXPECT_EQ(picture.color.a, 0.75f);
    StepFrames(5);
    EXPECT_EQ(body.LocalScale().x, 2);
    EXPECT_EQ(picture.color.a, 0.75f);
    picture.color.a = 1;
    body.SetLocalPosition({10, 0, 0});
  }
  // "grow" moves the scale and the place; "create" after it takes the place back to rest at once.
  animator.Play("grow");
  StepFrames(15);
  EXPECT_NEAR(body.LocalPosition().x, 20, 1e-3f);
  animator.Play("create");
  ExpectRest();
  EXPECT_EQ(body.LocalScale().x, 0);
}

TEST_F(AnimatorTest, ALoopRaisesItsEventsEveryLapEvenWhenFramesSkipLaps) {
  animator.Play("tick");
  animator.SetSpeed(15);
  StepFrames();
  EXPECT_EQ(events, "TickTickTick");
}

TEST_F(AnimatorTest, LayersAddUpAndCrossFadesBlend) {
  animator.Play("hit", 0, 1);
  animator.Play("nudge", 1);
  EXPECT_EQ(body.LocalPosition().x, 45);
  animator.CrossFade("lift", 0.5f);
  StepFrames(15);
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_NEAR(body.LocalPosition().x, 30, 0.01f);
  StepFrames(16);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_NEAR(body.LocalPosition().y, 31, 0.01f);
}

TEST_F(AnimatorTest, ParametersChooseStatesAndDriveClips) {
  animator.SetBool("IsReady", true);
  EXPECT_TRUE(animator.IsInState("off"));
  animator.SetBool("IsOn", true);
  EXPECT_TRUE(animator.IsInState("on"));
  animator.SetTrigger("Disappear");
  EXPECT_TRUE(animator.IsInState("gone"));
  EXPECT_FALSE(animator.GetBool("Disappear"));

  animator.Play("fuel");
  StepFrames(5);
  animator.SetFloat("Fuel", 0.5f);
  EXPECT_EQ(body.LocalRotation(), 45);
  animator.SetFloat("Power", 7);
  animator.Play("shake");
  EXPECT_EQ(body.LocalPosition().x, 17);
}

// Flags set together end where the same flags set in turn end, from every setting of three to every other: in the
// state, its count, what it switches and moves, at once and after its blends and events have played out. Where a
// state on the way raises an event or the last one blends from it, the flags go in turn.
TEST(AnimatorParameters, SetTogetherTheyEndAsWhenSetInTurn) {
  const auto flags = [](int bits) {
    return std::array<std::pair<std::string_view, float>, 3>{
        {{"Up", bits & 1 ? 1.f : 0.f}, {"Right", bits & 2 ? 1.f : 0.f}, {"Corner", bits & 4 ? 1.f : 0.f}}};
  };
  for (const char* joins : {"test/animation#joins", "test/animation#joinsThatCanBeTold"})
    for (int from = 0; from < 8; ++from)
      for (int to = 0; to < 8; ++to) {
        SCOPED_TRACE(fmt::format("{} from {} to {}", joins, from, to));
        struct Seen {
          Node* node = nullptr;
          Animator* animator = nullptr;
          std::string events;
        };
        std::array<Seen, 2> seen;
        for (Seen& one : seen) {
          one.node = &Template::Load(joins).Instantiate();
          one.animator = one.node->Get<Animator>();
          one.animator->onEvent.Subscribe([&one](const std::string& name) { one.events += name; });
          for (const auto& [name, value] : flags(from)) one.animator->SetFloat(name, value);
        }
        StepFrames(2);
        const auto [up, right, corner] = flags(to);
        const int changes = seen[0].animator->ParameterChanges();
        const int set = seen[0].animator->SetFloats({up, right, corner});
        EXPECT_EQ(seen[0].animator->ParameterChanges(), changes + set);
        EXPECT_EQ(set, std::popcount(static_cast<unsigned>(from ^ to)));
        for (const auto& [name, value] : flags(to)) seen[1].animator->SetFloat(name, value);
        const auto expectSame = [&] {
          EXPECT_EQ(seen[0].animator->CurrentState(1), seen[1].animator->CurrentState(1));
          EXPECT_EQ(seen[0].animator->StatesEntered(1), seen[1].animator->StatesEntered(1));
          EXPECT_EQ(seen[0].animator->StatesEntered(0), seen[1].animator->StatesEntered(0));
          EXPECT_EQ(seen[0].animator->ParameterChanges(), seen[1].animator->ParameterChanges());
          for (const char* part : {"Up", "Right", "Corner"})
            EXPECT_EQ(seen[0].node->Find(part)->IsActiveSelf(), seen[1].node->Find(part)->IsActiveSelf()) << part;
          EXPECT_EQ(seen[0].node->LocalPosition(), seen[1].node->LocalPosition());
          EXPECT_EQ(seen[0].events, seen[1].events);
        };
        expectSame();
        StepFrames(10);
        expectSame();
        for (const Seen& one : seen) one.node->Destroy();
      }
}

// The count of parameter changes moves on whenever a value could read otherwise: a change, a trigger, the node going
// off; not for a value set to what it is, nor for a node switched on. A summary noted lasts as long as the count.
TEST(AnimatorParameters, TheirCountMovesOnWheneverAValueCouldReadOtherwiseAndANoteLastsAsLong) {
  Node& node = Template::Load("test/animation#joins").Instantiate();
  Animator& animator = *node.Get<Animator>();
  const auto moves = [&](const auto& change) {
    const int before = animator.ParameterChanges();
    change();
    return animator.ParameterChanges() - before;
  };
  EXPECT_FALSE(animator.IsNoted(0));
  EXPECT_EQ(moves([&] { animator.SetFloat("Up", 1); }), 1);
  animator.NoteParameters(1);
  EXPECT_TRUE(animator.IsNoted(1));
  EXPECT_FALSE(animator.IsNoted(2));
  EXPECT_EQ(moves([&] { animator.SetFloat("Up", 1); }), 0);
  EXPECT_EQ(moves([&] { EXPECT_EQ(animator.SetFloats({{"Up", 1}, {"Right", 0}}), 0); }), 0);
  EXPECT_TRUE(animator.IsNoted(1));
  EXPECT_EQ(moves([&] { EXPECT_EQ(animator.SetFloats({{"Up", 0}, {"Up", 1}, {"Corner", 1}}), 3); }), 3);
  EXPECT_FALSE(animator.IsNoted(1));
  animator.NoteParameters(5);
  EXPECT_GT(moves([&] { animator.SetTrigger("Right"); }), 0);
  EXPECT_FALSE(animator.GetBool("Right"));
  EXPECT_FALSE(animator.IsNoted(5));
  animator.NoteParameters(5);
  EXPECT_GT(moves([&] { node.SetActive(false); }), 0);
  EXPECT_FALSE(animator.GetBool("Up"));
  EXPECT_FALSE(animator.IsNoted(5));
  EXPECT_EQ(moves([&] { node.SetActive(true); }), 0);
  node.Destroy();
}

// A blend entered by a later flag starts where the flags set in turn would have it start: each one before it lays the
// pose again over what code has moved since.
TEST(AnimatorParameters, SetTogetherTheyBlendFromWhereTheyWouldInTurn) {
  std::array<Node*, 2> seen{};
  for (Node*& node : seen) node = &Template::Load("test/animation#goes").Instantiate();
  StepFrames(2);
  for (Node* node : seen) node->Find("Body")->SetLocalPosition({50, 0, 0});
  seen[0]->Get<Animator>()->SetFloats({{"Ready", 1}, {"Go", 1}});
  seen[1]->Get<Animator>()->SetFloat("Ready", 1);
  seen[1]->Get<Animator>()->SetFloat("Go", 1);
  for (int step = 0; step < 4; ++step) {
    EXPECT_EQ(seen[0]->Find("Body")->LocalPosition().x, seen[1]->Find("Body")->LocalPosition().x) << step;
    StepFrames(2);
  }
  for (Node* node : seen) node->Destroy();
}

// Switched on and off again, as a pooled view is, an animator shows its overlay's chosen state each time it begins,
// whether or not layer 0 has a state to begin in and lays the same part beneath it.
TEST(AnimatorBeginning, ShowsTheOverlaysChosenStateEachTimeItIsSwitchedOn) {
  for (const char* name : {"test/animation#overlaid", "test/animation#overlaidOverIdle"}) {
    SCOPED_TRACE(name);
    Node& node = Template::Load(name).Instantiate();
    Node& glow = *node.Find("Glow");
    const bool hasIdle = node.Get<Animator>()->HasState("idle");
    for (int time = 0; time < 3; ++time) {
      EXPECT_TRUE(glow.IsActiveSelf()) << time;
      EXPECT_EQ(node.LocalPosition().x, hasIdle ? 3 : 0) << time;
      node.SetActive(false);
      EXPECT_FALSE(glow.IsActiveSelf());
      node.SetActive(true);
    }
    node.Destroy();
  }
}

// Switched on before the frame's animate pass, an animator shows by the end of that frame the pose a step into its
// state, as one switched on between frames does after the next; switched on after the pass, its first moment. A state
// that holds still is posed either way.
TEST_F(AnimatorTest, ShowsItsPoseByTheEndOfTheFrameInWhichItIsSwitchedOn) {
  struct Switch : Component {
    void Update() override {
      if (inUpdate) SwitchOn();
    }
    void LateUpdate() override {
      if (!inUpdate) SwitchOn();
    }
    void SwitchOn() {
      if (target) std::exchange(target, nullptr)->SetActive(true);
    }
    Node* target = nullptr;
    bool inUpdate = true;
  };
  Switch& switcher = Node::Create("Switch").Add<Switch>();
  const auto switchOn = [&](std::optional<bool> inUpdate) {
    node.SetActive(false);
    StepFrames();
    if (inUpdate) {
      switcher.target = &node;
      switcher.inUpdate = *inUpdate;
    } else {
      node.SetActive(true);
    }
    StepFrames();
  };
  switchOn(std::nullopt);
  const float stepIn = body.LocalScale().x;
  EXPECT_GT(stepIn, 0);
  switchOn(true);
  EXPECT_EQ(body.LocalScale().x, stepIn);
  switchOn(false);
  EXPECT_EQ(body.LocalScale().x, 0);

  // Its place is laid over the rest, 10.
  animator.states = FromJson<AnimatorStates>(R"({"still": {"tracks": {"Body:x": 30, "Glow:active": true}}})", "states");
  animator.start = "still";
  animator.Rebind();
  for (const bool inUpdate : {true, false}) {
    SCOPED_TRACE(inUpdate ? "in Update" : "in LateUpdate");
    switchOn(inUpdate);
    EXPECT_EQ(body.LocalPosition().x, 40);
    EXPECT_TRUE(node.Find("Glow")->IsActiveSelf());
  }
}

// Switched on before the frame's animate pass and, before the pass, switched off alone or cross-faded to another
// state, an animator shows what it shows when all that happens between frames: the pose of its first moment kept, or a
// fade that starts from it.
TEST_F(AnimatorTest, WhatFollowsItsSwitchingOnBeforeThePassSeesItsFirstPose) {
  struct Act : Component {
    void Update() override {
      if (act) std::exchange(act, nullptr)();
    }
    std::function<void()> act;
  };
  Act& actor = Node::Create("Act").Add<Act>();
  const struct {
    const char* name;
    std::function<void()> then;
  } cases[] = {{"switched off", [&] { animator.SetEnabled(false); }},
               {"cross-faded", [&] { animator.CrossFade("lift", 0.5f); }}};
  for (const auto& [name, then] : cases) {
    SCOPED_TRACE(name);
    std::array<Vec3, 2> shown;
    for (const bool inUpdate : {false, true}) {
      animator.SetEnabled(true);
      node.SetActive(false);
      StepFrames();
      const auto switchOn = [&] {
        node.SetActive(true);
        then();
      };
      if (inUpdate)
        actor.act = switchOn;
      else
        switchOn();
      StepFrames();
      shown[inUpdate] = body.LocalScale();
    }
    EXPECT_LT(shown[0].x, 1);
    EXPECT_EQ(shown[1], shown[0]);
  }
}

TEST_F(AnimatorTest, AStateForLooksIsPosedOnlyWhenSomethingIsDrawnAndPlaysOnTheSameEitherWay) {
  animator.states = FromJson<AnimatorStates>(R"({"idle": {}, "bounce": {
      "looks": true, "next": "idle", "events": [[0.25, "Half"]],
      "tracks": {"Body:scale": [[0, 2], [0.5, 4, "Linear"]], "Body:alpha": 0.5, "Body:sprite": "ui/star", "Glow:active": true}
  }})",
                                             "states");
  animator.start = "idle";
  animator.Rebind();
  const auto midway = [&](bool isDrawn) {
    Rendering::SetAnythingDrawn(isDrawn);
    events.clear();
    animator.Play("bounce");
    StepSeconds(0.3f);
    // What the game may read is the same either way.
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(events, "Half");
    EXPECT_EQ(picture.sprite.Id(), "ui/star");
    EXPECT_TRUE(node.Find("Glow")->IsActiveSelf());
    const std::pair looks(body.LocalScale().x, picture.color.a);
    StepSeconds(0.3f);
    EXPECT_TRUE(animator.IsInState("idle"));
    EXPECT_EQ(body.LocalScale().x, 2);
    EXPECT_EQ(picture.color.a, 1);
    EXPECT_EQ(picture.sprite.Id(), "ui/coin");
    Rendering::SetAnythingDrawn(true);
    return looks;
  };
  const std::pair drawn = midway(true);
  EXPECT_GT(drawn.first, 2);
  EXPECT_EQ(drawn.second, 0.5f);
  // Left at rest with nothing drawn; a checked build moves them far off instead, so neither is the pose.
  const std::pair unseen = midway(false);
  EXPECT_NE(unseen.first, drawn.first);
  EXPECT_NE(unseen.second, drawn.second);
}

TEST_F(AnimatorTest, AStateForLooksThatMovesNothingUnseenRaisesItsEventsAndEndsOnTheSameFramesAsWhenDrawn) {
  animator.states = FromJson<AnimatorStates>(R"({"idle": {},
      "land": {"looks": true, "next": "idle", "events": [[0.1, "Touch"], [0.4, "Settle"]],
               "tracks": {"Body:scale": [[0, 2], [0.5, 4, "Linear"]]}},
      "sway": {"looks": true, "loop": true, "events": [[0.2, "Sway"]], "tracks": {"Body:rotation": [[0, 0], [0.3, 10]]}}
  })",
                                             "states");
  animator.start = "idle";
  animator.Rebind();
  const auto play = [&](bool isDrawn, const char* state) {
    Rendering::SetAnythingDrawn(isDrawn);
    animator.Play(state);
    std::vector<std::string> frames;
    for (int frame = 0; frame < 40; ++frame) {
      events.clear();
      StepFrames();
      frames.push_back(fmt::format("{} {} {}", events, animator.IsInState("idle"), animator.NormalizedTime()));
    }
    Rendering::SetAnythingDrawn(true);
    return frames;
  };
  for (const char* state : {"land", "sway"}) EXPECT_EQ(play(false, state), play(true, state)) << state;

  // Drawing again partway shows the pose of that moment.
  const float rest = body.LocalScale().x;
  Rendering::SetAnythingDrawn(false);
  animator.Play("land");
  StepFrames(15);
  Rendering::SetAnythingDrawn(true);
  StepFrames();
  EXPECT_NEAR(body.LocalScale().x, rest * (2 + 2 * animator.NormalizedTime()), 0.01f);
}

TEST_F(AnimatorTest, ReportsMissingStatesAndRefusesFaultyClips) {
  const ExpectedLog expected("dance");
  animator.Play("dance");
  EXPECT_TRUE(animator.IsInState("create"));
  for (const char* text : {R"({"a": {"tracks": {"wobble": 1}}})", R"({"a": {"lop": true}})",
                           R"({"a": {"tracks": {"x": [[1, 0], [0, 1]]}}})", R"({"a": {"events": [[0]]}})"})
    EXPECT_THROW(FromJson<AnimatorStates>(text, "states"), FormatError) << text;
}

}  // namespace
