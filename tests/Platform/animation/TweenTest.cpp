/*
 * Steps frames of a sixtieth of a second and compares the values that tweens write with figures
 * worked out by hand. Easing functions and curves are checked on their own first, then single
 * tweens, searches by target or owner, sequences, and tweens of paths, widgets and components.
 * Callbacks append letters to one string in the fixture, so a missing, extra or misplaced call
 * shows up as a wrong string.
 */
#include "Platform/Prelude.h"
#include "Platform/animation/TweenAnimation.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Event.h"
#include "Platform/core/Record.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Image.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

struct TweenTest : testing::Test {
  float X() const { return node.LocalPosition().x; }
  // Linear, so that the expected position is simply the share of the time that has passed.
  Tween Slide(float to, float seconds) { return Tweens::MoveLocalX(node, to, seconds).Ease(Ease::Linear); }
  Action Note(char letter) {
    return [this, letter] { notes += letter; };
  }

  Node& node = Node::Create("Subject");
  std::string notes;
};

TEST(Ease, EveryEaseRunsFromZeroToOneWithoutALeap) {
  // Step is left out because it is meant to leap. For the others a thousandth of the time may move
  // the value by at most 0.05.
  for (const auto& [ease, name] : kEnumMembers<Ease>)
    for (int step = 0; step < 1000 && ease != Ease::Step; ++step)
      ASSERT_NEAR(Eased(ease, step / 1000.f), Eased(ease, (step + 1) / 1000.f), 0.05f) << name << " at " << step;
  EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
  // This ease goes past its target, to about 1.1, before it settles, so values above one are
  // allowed.
  EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1f, 0.001f);
}

TEST(Ease, EachOutAndInOutIsItsInTurnedAroundToTheLastBit) {
  // Each family is in, out and in-out in a row, up to Linear.
  for (int in = 0; in < static_cast<int>(Ease::Linear); in += 3) {
    const auto ease = [in](int member) { return static_cast<Ease>(in + member); };
    for (int step = 0; step < 1000; ++step) {
      // The half step keeps t off 0, 0.5 and 1: the samples nearest the middle are 0.4995 and
      // 0.5005, so neither branch below is tested at the seam.
      const float t = (static_cast<float>(step) + 0.5f) / 1000;
      ASSERT_EQ(Eased(ease(1), t), 1 - Eased(ease(0), 1 - t)) << kEnumMembers<Ease>[in + 1].name << " at " << t;
      // In-out runs the in ease at double speed and half height, then the same turned around. At t
      // = 0.25 it is half of in(0.5), which for a quadratic is 0.125. The comparison is exact, so
      // the library must compute it in a way that rounds alike.
      ASSERT_EQ(Eased(ease(2), t), t < 0.5f ? Eased(ease(0), 2 * t) / 2 : 1 - Eased(ease(0), 2 - 2 * t) / 2)
          << kEnumMembers<Ease>[in + 2].name << " at " << t;
    }
  }
}

TEST(Curve, RunsThroughItsKeysWithoutOvershooting) {
  const auto curve = FromJson<Curve>(R"([[0, 1], [0.1, 2], [0.5, 2.1], [1, 0, "Linear"]])", "curve");
  // Before the first key and after the last the curve holds their values, here 1 and 0.
  EXPECT_EQ(curve(-1), 1);
  EXPECT_EQ(curve(0.1f), 2);
  // The ease named on a key shapes the stretch that leads to it: 0.75 is halfway from 0.5 to 1,
  // and halfway from 2.1 to 0 is 1.05.
  EXPECT_FLOAT_EQ(curve(0.75f), 1.05f);
  EXPECT_EQ(curve(2), 0);
  // The keys rise up to 0.5, so the curve between them may not dip, even where the steep first
  // stretch meets the nearly flat second one.
  for (int step = 0; step < 50; ++step) ASSERT_LE(curve(step / 100.f), curve((step + 1) / 100.f));
  EXPECT_FLOAT_EQ(FromJson<Curve>("[[0, 0], [2, 1]]", "curve")(0.5f), 0.25f);
  // Keys must come in order of time.
  EXPECT_THROW(FromJson<Curve>("[[1, 0], [0, 1]]", "curve"), FormatError);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndArrivesExactlyOnTime) {
  Tweens::MoveLocalX(node, 0.1f, 0.2f).Delay(0.1f).OnStart(Note('s')).OnComplete(Note('c'));
  StepFrames(5);
  // The delay takes six frames and five have passed, so the tween has not read its start yet and
  // must take this position for it.
  node.SetLocalPosition({100.1f, 0, 0});
  StepFrames(7);
  // Twelve frames in, the slide is six of its twelve frames along. The default ease gives 0.75
  // there, as OutQuad does: 100.1 - 100 * 0.75 = 25.1.
  EXPECT_NEAR(X(), 25.1f, 0.01f);
  StepFrames(5);
  EXPECT_EQ(notes, "s");
  StepFrames();
  // Exactly the target, not the start plus a rounded distance. This is frame 18, the six of the
  // delay and the twelve of the slide.
  EXPECT_EQ(X(), 0.1f);
  EXPECT_EQ(notes, "sc");
}

TEST_F(TweenTest, WhileTimeStandsStillOnlyRealTimeAndZeroLengthTweensComplete) {
  Time::SetScale(0);
  Slide(5, 0).OnComplete(Note('z'));
  Tweens::After(node, 0.1f, Note('g'));
  Tweens::After(node, 0.1f, Note('r')).RealTime();
  // Even a tween of zero length waits for a frame and does not complete inside the call that
  // starts it.
  EXPECT_EQ(notes, "");
  StepFrames(20);
  EXPECT_EQ(notes, "zr");
  EXPECT_EQ(X(), 5);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeLeads) {
  for (const auto& [type, midway, end] :
       {std::tuple{LoopType::Restart, 2.5f, 10.f}, {LoopType::Yoyo, 7.5f, 0.f}, {LoopType::Incremental, 12.5f, 20.f}}) {
    node.SetLocalPosition({});
    notes.clear();
    Slide(10, 0.2f).Loops(2, type).OnLoop(Note('l')).OnComplete(Note('c'));
    StepFrames(15);
    // A loop takes 12 frames, so after 15 the second one is a quarter done: 2.5 from the start,
    // 2.5 back from 10, or 2.5 on top of the 10 already gained.
    EXPECT_NEAR(X(), midway, 0.01f);
    StepFrames(15);
    EXPECT_EQ(X(), end);
    // The loop callback also runs at the end of the last loop, before the completion.
    EXPECT_EQ(notes, "llc");
  }
}

TEST_F(TweenTest, DiesSilentlyWhenItsTargetOrOwnerIsDestroyedOrReissued) {
  Node &doomed = Node::Create("Doomed"), &pooled = Node::Create("Pooled");
  Tweens::Move(doomed, Vec3(1), 0.1f).OnComplete(Note('d'));
  // The slide moves the fixture's node, but it belongs to the pooled node's sequence and ends with
  // it. Its delay of three frames outlasts the single frame stepped below, so X stays 0.
  Tweens::Sequence(pooled).Append(Slide(9, 0.1f).Delay(0.05f)).Call(Note('p'));
  Tweens::After(node, 0.1f, Note('o')).OwnedBy(doomed);
  // Only the step that scales the doomed node dies. The sequence belongs to a living node, so it
  // goes on to its last call.
  Tweens::Sequence(node).Append(Tweens::Scale(doomed, 2, 0.1f).OnComplete(Note('x'))).Call(Note('!'));
  StepFrames();
  doomed.Destroy();
  pooled.EndLeases();
  StepFrames(20);
  EXPECT_EQ(notes, "!");
  EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, IsKilledAndCompletedByTarget) {
  Node& other = Node::Create("Other");
  Slide(10, 1).OnComplete(Note('a'));
  Tweens::Sequence(other).Append(Tweens::MoveLocalY(node, 10, 1)).Append(Tweens::Scale(other, 3, 1)).Call(Note('b'));
  // Takes the node's own slide and also its step inside the other node's sequence, while that
  // sequence lives on and can still be completed.
  Tweens::Kill(node);
  EXPECT_FALSE(Tweens::IsTweening(node));
  Tweens::Complete(other);
  EXPECT_EQ(notes, "b");
  EXPECT_EQ(other.LocalScale().x, 3);
  StepSeconds(3);
  EXPECT_EQ(notes, "b");
  EXPECT_EQ(node.LocalPosition(), Vec3(0));
}

// Hundreds of rays stop the tweens of their pieces in one frame, so the search by target looks up where a walk would
// ask every running tween: it must find the same ones, owned ones and those inside sequences too, in their order.
TEST_F(TweenTest, AmongManyTweensEachSearchByTargetFindsTheSameAsAskingThemAll) {
  std::vector<Node*> pieces;
  for (int i = 0; i < 60; ++i) {
    Node& piece = Node::Create(fmt::format("Piece{}", i));
    Tweens::MoveLocalX(piece, 10, 1).OnComplete(Note('a'));
    pieces.push_back(&piece);
  }
  Node& ray = Node::Create("Ray");
  Node& other = Node::Create("Other");
  Tweens::Sequence(other).Append(Tweens::MoveLocalY(*pieces[30], 10, 1).OnComplete(Note('s')));
  auto shared = std::make_shared<int>(0);
  Tweens::After(*pieces[40], 1, Note('w')).OwnedBy(shared);
  // Enough searches that they stop walking the list.
  for (int i = 0; i < 10; ++i) Tweens::Kill(*pieces[i]);
  // Started and owned after that.
  Tweens::After(*pieces[50], 1, Note('o')).OwnedBy(ray);
  Tweens::Kill(ray);
  Tweens::Kill(*pieces[30]);
  // The owner may be a shared pointer as well as a node. This stops the timer on piece 40 but not
  // its slide, so the piece is still tweening.
  Tweens::Kill(shared);
  EXPECT_TRUE(Tweens::IsTweening(*pieces[40]));
  Tweens::Kill(*pieces[40]);

  Tweens::MoveLocalX(*pieces[11], 20, 1);
  StepFrames(1);
  Tweens::MoveLocalX(*pieces[11], 30, 1);
  // The newest first, so that it stands where it was before the oldest.
  Tweens::Rewind(*pieces[11]);
  EXPECT_EQ(pieces[11]->LocalPosition().x, 0);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Tweens::IsTweening(*pieces[i])) << i;
  EXPECT_TRUE(Tweens::IsTweening(*pieces[12]));

  StepSeconds(2);
  // Of the 60 slides, twelve were stopped and one rewound; nothing else called back.
  EXPECT_EQ(notes, std::string(47, 'a'));
  EXPECT_EQ(pieces[12]->LocalPosition().x, 10);
}

// Once the searches use the index, tweens keep joining it: where a colour special's rays end, the rays still rocking
// start a turn of their pieces in the same frame, and a tween may take its owner after younger ones did. Every search
// still finds what a walk would, in the order the tweens were started.
TEST_F(TweenTest, TweensThatJoinOrTakeAnOwnerOnceSearchesUseTheIndexAreFoundInTheirOrder) {
  std::vector<Node*> pieces;
  std::vector<Tween> slides;
  for (int i = 0; i < 40; ++i) {
    pieces.push_back(&Node::Create(fmt::format("Piece{}", i)));
    slides.push_back(Tweens::MoveLocalX(*pieces.back(), 10, 1));
  }
  for (int i = 0; i < 3; ++i) Tweens::Kill(*pieces[i]);
  Node& ray = Node::Create("Ray");
  Tweens::MoveLocalY(*pieces[20], 5, 1).OnComplete(Note('y')).OwnedBy(ray);
  slides[10].OnComplete(Note('x')).OwnedBy(ray);
  // More pieces than the index had room for when it was made.
  for (int i = 0; i < 60; ++i) {
    pieces.push_back(&Node::Create(fmt::format("Later{}", i)));
    Tweens::MoveLocalX(*pieces.back(), 10, 1).OnComplete(Note('l'));
  }
  slides[30].OnComplete(Note('z')).OwnedBy(*pieces[99]);

  // Slide 10 was given its owner after the 'y' tween, but it was started earlier, so it completes
  // first. The age of a tween decides, not when it joined the owner.
  Tweens::Complete(ray);
  EXPECT_EQ(notes, "xy");
  slides[20].OnComplete(Note('s'));
  Tweens::Complete(*pieces[20]);
  EXPECT_EQ(notes, "xys");
  // Finds slide 30 by its owner and the piece's own slide by its target, the older one first.
  Tweens::Complete(*pieces[99]);
  EXPECT_EQ(notes, "xyszl");
  EXPECT_EQ(pieces[20]->LocalPosition(), Vec3(10, 5, 0));
  for (const int i : {0, 1, 2, 10, 20, 30, 99}) EXPECT_FALSE(Tweens::IsTweening(*pieces[i])) << i;
  for (const int i : {3, 11, 21, 40, 98}) EXPECT_TRUE(Tweens::IsTweening(*pieces[i])) << i;
}

TEST_F(TweenTest, ASequenceKeepsItsOrderAndCanBeRestartedAfterItsEnd) {
  // The timeline: 'a' at 0, the first slide until 0.1, the joined timer from 0 to 0.2, the pause
  // until 0.3, the second slide until 0.4. CallAt takes a time from the start of the sequence, so
  // 'b' comes before 'c' although it is added last.
  const Sequence sequence = Tweens::Sequence(node)
                                .Call(Note('a'))
                                .Append(Slide(10, 0.1f))
                                .Join(Tweens::After(node, 0.2f, Note('c')))
                                .Interval(0.1f)
                                .Append(Slide(30, 0.1f))
                                .CallAt(0.15f, Note('b'));
  for (const char* expected : {"abc", "abcabc"}) {
    StepFrames(21);
    // At 0.35 seconds the second slide is halfway from 10 to 30.
    EXPECT_NEAR(X(), 20, 0.01f);
    StepFrames(3);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(notes, expected);
    // Restarting puts the node back at once, without a frame. The notes are kept, so the second
    // round doubles them.
    sequence.Restart();
    EXPECT_EQ(X(), 0);
  }
}

TEST_F(TweenTest, ASequenceLoopsForwardsAndBackwards) {
  Tweens::Sequence(node).Append(Slide(10, 0.1f)).Append(Slide(30, 0.1f)).Loops(2, LoopType::Yoyo);
  Tweens::Sequence(node).Call(Note('a')).Interval(0.1f).Call(Note('b')).Loops(3);
  StepFrames(21);
  // At 0.35 seconds the way back has used 0.15 of its 0.2, which leaves 0.05 on the clock: halfway
  // through the first slide.
  EXPECT_NEAR(X(), 5, 0.01f);
  StepFrames(3);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(notes, "ababab");
}

TEST_F(TweenTest, ACallbackMayKillItsSequenceOrThrow) {
  const ExpectedLog expected("boom");
  Tweens::Sequence(node)
      .Call([] { throw std::runtime_error("boom"); })
      .Call([this] {
        // Kill reaches the sequence that is running this callback, so neither 'x' may follow. The
        // timer is started after the kill and survives it. The exception thrown one step earlier
        // is logged and does not stop the sequence.
        Tweens::Kill(node);
        Tweens::After(node, 0, Note('n'));
      })
      .Call(Note('x'))
      .OnComplete(Note('x'));
  StepFrames(3);
  EXPECT_EQ(notes, "n");
}

TEST_F(TweenTest, OverlappingPunchesAndShakesLeaveNoTrace) {
  for (int i = 0; i < 3; ++i) {
    Tweens::PunchScale(node, Vec3(0.5f), 0.3f, {.vibrato = 1});
    Tweens::ShakePosition(node, Vec2(8), 0.3f);
    // Each pair lasts 18 frames and a new one starts every five, so all three overlap. Had a later
    // one taken the displaced scale or position for its rest, the exact comparisons at the end
    // would fail.
    StepFrames(5);
    EXPECT_GT(node.LocalScale().x, 1.2f);
    EXPECT_NE(node.LocalPosition(), Vec3(0));
  }
  StepSeconds(1);
  EXPECT_EQ(node.LocalScale(), Vec3(1));
  EXPECT_EQ(node.LocalPosition(), Vec3(0));
}

TEST_F(TweenTest, PathsAndJumpsPassThroughTheirPoints) {
  const auto expectFlight = [&](Vec3 midway, Vec3 end) {
    StepFrames(30);
    EXPECT_LT(glm::distance(node.Position(), midway), 0.1f);
    StepFrames(30);
    EXPECT_EQ(node.Position(), end);
    node.SetPosition({});
  };
  Tweens::Path(node, {{10, 0, 0}, {10, 90, 0}}, 1).Ease(Ease::Linear);
  // The path starts at the node, so it is 10 + 90 = 100 long. Half of that is the first 10 and 40
  // of the second leg: distance counts, not the number of points.
  expectFlight({10, 40, 0}, {10, 90, 0});
  Tweens::Path(node, {{0, 0, 0}, {50, 80, 0}, {100, 0, 0}}, 1, PathType::CatmullRom).Ease(Ease::Linear);
  expectFlight({50, 80, 0}, {100, 0, 0});
  Tweens::Jump(node, {100, 0, 0}, 40, 1, 1);
  expectFlight({50, 40, 0}, {100, 0, 0});
}

TEST_F(TweenTest, ReachesThePropertiesOfWidgets) {
  RectTransform::Of(node);
  RectTransform& rect = RectTransform::Create("Bar", node).Pin(Anchor::kTopLeft, {5, 5}, {10, 10});
  Node& bar = rect.GetNode();
  auto& image = bar.Add<Image>();
  const auto& group = bar.Add<CanvasGroup>();
  Tweens::MoveAnchoredY(bar, 20, 0.1f).Relative();
  Tweens::Tint(image, Color::Black(), 0.1f);
  Tweens::Fill(image, 0.25f, 0.1f);
  // From swaps the ends: the group jumps to 0 at once and fades back to the alpha it had, so six
  // of twelve frames give 0.5.
  Tweens::Fade(bar, 0, 0.2f).Ease(Ease::Linear).From();
  EXPECT_EQ(group.alpha, 0);
  StepFrames(6);
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(5, 25));
  EXPECT_EQ(image.color, Color::Black());
  EXPECT_EQ(image.fillAmount, 0.25f);
  EXPECT_NEAR(group.alpha, 0.5f, 0.001f);
}

TEST_F(TweenTest, CanBeAwaited) {
  const auto arrive = [](Tween tween) -> Task<> { co_await tween; };
  const Task<> task = arrive(Slide(10, 0.1f));
  StepFrames(5);
  EXPECT_FALSE(task.IsDone());
  // The tween ends on the sixth frame; the seventh leaves room for the waiting task to resume.
  StepFrames(2);
  EXPECT_TRUE(task.IsDone());
}

TEST_F(TweenTest, AComponentsTweenLeavesAPooledNodeAtRest) {
  node.Add<TweenAnimation>().value = Vec3(3);
  node.Get<TweenAnimation>()->Restart();
  StepFrames(5);
  EXPECT_GT(node.LocalScale().x, 1.5f);
  node.EndLeases();
  node.SetActive(false);
  // The tween was stopped partway, so the scale must be put back when the node returns to its
  // pool, or its next user would get it enlarged.
  EXPECT_EQ(node.LocalScale(), Vec3(1));
}

}  // namespace
