/*
 * Checks where a speech bubble opens, how its tail is placed, and when it closes. Layout tests use
 * a bare stage with a mask, a target and a bubble that has neither tail nor animator, and compare
 * anchors and pivots with worked numbers. Behaviour tests mostly use the bubble made from its
 * template, which brings both, and drive it with taps and time. A bubble starts inactive and is
 * shown by Open. Closing has two effects that come apart in time: IsOpen turns false at once,
 * while the node stays active until the closing animation has ended.
 */
#include "Ferrow/common/ui/SpeechBubble.h"

#include <gmock/gmock.h>

#include "Platform/animation/Animator.h"
#include "Platform/device/Input.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

using LW::UI::SpeechBubble;
using BubbleAnchor = SpeechBubble::Anchor;

namespace {

// Counts the open and close hooks, which shows whether a close was completed or merely begun.
class CountingBubble : public SpeechBubble {
public:
  int opened = 0, closed = 0;

private:
  void OnBubbleOpen() override { ++opened; }
  void OnBubbleClose() override { ++closed; }
};

/// A canvas with a mask of 600 by 800 in its middle and a bubble that is closed.
struct BubbleStage {
  BubbleStage() {
    mask.SetSize({600, 800});
    bubbleRect.SetSize({300, 120});
    target.SetSize({80, 60});
    // Hidden at first, so that Open is what activates the bubble.
    bubble.GetNode().SetActive(false);
  }
  /// `at` from the centre of the canvas, which is that of the mask.
  Node& TargetAt(Vec2 at, float width = 80) {
    // The height is fixed at 60, so half the target is 30; the expected heights in the pivot test
    // rest on that.
    target.SetSize({width, 60});
    target.SetAnchoredPosition(at);
    return target.GetNode();
  }

  Node& canvas = Kit::MakeCanvas("Canvas");
  RectTransform& mask = RectTransform::Create("Mask", canvas);
  RectTransform& target = RectTransform::Create("Target", canvas);
  RectTransform& bubbleRect = RectTransform::Create("Bubble", canvas);
  // Declared after `bubbleRect`, because members are initialised in order and this one adds a
  // component to that node.
  CountingBubble& bubble = bubbleRect.GetNode().Add<CountingBubble>();
};

// Queues a whole click before stepping, so the three frames carry both the press and the release.
void Tap(Vec2 point) {
  Input::QueuePointerMove(point);
  Input::QueuePointerButton(MouseButton::Left, true);
  Input::QueuePointerButton(MouseButton::Left, false);
  StepFrames(3);
}

TEST(SpeechBubble, ChoosesTheSideThatKeepsItInsideTheMask) {
  struct Case {
    Vec2 target;
    float width;
    BubbleAnchor expected;
  };
  // The mask spans x -300..300 and y -400..400; the bubble is 300 wide.
  const Case cases[] = {
      {{-250, 200}, 80, BubbleAnchor::LowerRight},   // near the left edge, in the upper half
      {{250, 200}, 80, BubbleAnchor::LowerLeft},     // near the right edge
      {{0, 200}, 80, BubbleAnchor::LowerCenter},     // room on both sides
      {{0, -200}, 80, BubbleAnchor::UpperCenter},    // in the lower half
      {{0, 0}, 80, BubbleAnchor::UpperCenter},       // exactly at the vertical centre
      {{-250, -300}, 80, BubbleAnchor::UpperRight},  // lower left corner
  };
  for (const Case& c : cases) {
    BubbleStage stage;
    stage.bubble.Open(stage.TargetAt(c.target, c.width), stage.mask, false);
    // The bare bubble has no tail, so opening and choosing an anchor must both work without one.
    EXPECT_EQ(stage.bubble.bubbleTail.Get(), nullptr);
    EXPECT_EQ(static_cast<int>(stage.bubble.GetCalculatedAnchor(stage.mask)), static_cast<int>(c.expected))
        << c.target.x << "," << c.target.y;
  }
}

TEST(SpeechBubble, ABubbleWiderThanTheMaskExtendsToTheRight) {
  BubbleStage stage;
  // At 700 wide in a mask of 600, neither side can hold it; this pins down which one wins.
  stage.bubbleRect.SetSize({700, 120});
  stage.bubble.Open(stage.TargetAt({0, 100}), stage.mask, false);
  EXPECT_EQ(stage.bubble.GetCalculatedAnchor(stage.mask), BubbleAnchor::LowerRight);
}

TEST(SpeechBubble, ItsPivotIsTheTailsPointHalfTheTargetAwayFromIt) {
  struct Case {
    BubbleAnchor anchor;
    Vec2 pivot;
    float y;
  };
  // The tail sits 50 units in from the bubble's side, here 50 / 300 or a sixth of the width. An
  // anchor to the right has its pivot at 1/6, one to the left at 5/6.
  const float inset = 50.f / 300;
  // The target's centre is at y 100 and half its height is 30, so a bubble above stands on 130 and
  // one below hangs from 70.
  const Case cases[] = {
      {BubbleAnchor::UpperLeft, {1 - inset, 0}, 130}, {BubbleAnchor::UpperCenter, {0.5f, 0}, 130},
      {BubbleAnchor::UpperRight, {inset, 0}, 130},    {BubbleAnchor::LowerLeft, {1 - inset, 1}, 70},
      {BubbleAnchor::LowerCenter, {0.5f, 1}, 70},     {BubbleAnchor::LowerRight, {inset, 1}, 70},
  };
  for (const Case& c : cases) {
    BubbleStage stage;
    stage.bubble.Open(stage.TargetAt({40, 100}), c.anchor, false);
    EXPECT_FLOAT_EQ(stage.bubbleRect.Pivot().x, c.pivot.x);
    EXPECT_FLOAT_EQ(stage.bubbleRect.Pivot().y, c.pivot.y);
    // The position keeps the target's x for each anchor; the sideways shift is made by the pivot
    // alone.
    EXPECT_FLOAT_EQ(stage.bubbleRect.AnchoredPosition().x, 40);
    EXPECT_FLOAT_EQ(stage.bubbleRect.AnchoredPosition().y, c.y);
  }
}

TEST(SpeechBubble, ABubbleWithNoWidthKeepsItsTailInTheMiddle) {
  BubbleStage stage;
  // The inset is a share of the width, which cannot be computed for a width of 0, so even a left
  // anchor falls back to the middle.
  stage.bubbleRect.SetSize({0, 120});
  stage.bubble.Open(stage.TargetAt({0, 0}), BubbleAnchor::UpperLeft, false);
  EXPECT_FLOAT_EQ(stage.bubbleRect.Pivot().x, 0.5f);
}

TEST(SpeechBubble, TheTailMovesToTheSideThatFacesTheTargetAndFlipsBelowIt) {
  struct Case {
    BubbleAnchor anchor;
    Vec2 point, pivot;
    float scaleY;
  };
  // Above the target the tail hangs by its top from the bubble's lower edge. Below it, the tail is
  // attached to the upper edge and mirrored by a y scale of -1.
  const Case cases[] = {
      {BubbleAnchor::UpperLeft, {1, 0}, {1, 1}, 1},          {BubbleAnchor::UpperCenter, {0.5f, 0}, {0.5f, 1}, 1},
      {BubbleAnchor::UpperRight, {0, 0}, {0, 1}, 1},         {BubbleAnchor::LowerLeft, {1, 1}, {1, 0}, -1},
      {BubbleAnchor::LowerCenter, {0.5f, 1}, {0.5f, 0}, -1}, {BubbleAnchor::LowerRight, {0, 1}, {0, 0}, -1},
  };
  Node& canvas = Kit::MakeCanvas("Canvas");
  RectTransform& bubble = RectTransform::Create("Bubble", canvas);
  RectTransform& tailRect = RectTransform::Create("Tail", bubble.GetNode());
  auto& tail = tailRect.GetNode().Add<LW::UI::SpeechBubbleTail>();
  for (const Case& c : cases) {
    // Gives each anchor a different x offset, so reading the entry of another anchor would show
    // up.
    tail.offsets[c.anchor] = {static_cast<float>(c.anchor), 7};
    tail.SetAnchor(c.anchor);
    EXPECT_EQ(tailRect.AnchorMin(), c.point);
    EXPECT_EQ(tailRect.AnchorMax(), c.point);
    EXPECT_EQ(tailRect.Pivot(), c.pivot);
    EXPECT_EQ(tailRect.AnchoredPosition(), Vec2(static_cast<float>(c.anchor), 7));
    EXPECT_EQ(tailRect.GetNode().LocalScale().y, c.scaleY);
  }
  // A value outside the six anchors. The pivot goes to the middle instead of keeping the (0, 0)
  // that the last case, LowerRight, left behind.
  tail.SetAnchor(static_cast<BubbleAnchor>(9));
  EXPECT_EQ(tailRect.Pivot(), Vec2(0.5f, 0));
}

struct OpenBubble {
  OpenBubble() {
    mask.SetSize({720, 1280});
    target.SetSize({100, 100});
    // Below the mask's centre, so the bubble opens above the target, with room on both sides.
    target.SetAnchoredPosition({0, -200});
    bubble.GetNode().SetActive(false);
    bubble.SetLocalize("Common_Yes");
    bubble.Open(target.GetNode(), mask, true);
  }
  Vec2 BubbleCentre() const { return bubble.GetNode().Get<RectTransform>()->ScreenRect().Center(); }

  Node& canvas = Kit::MakeCanvas("Canvas");
  RectTransform& mask = RectTransform::Create("Mask", canvas);
  RectTransform& target = RectTransform::Create("Target", canvas);
  LW::UI::DailySpringEventSpeechBubble& bubble = *Kit::TemplateOf<LW::UI::DailySpringEventSpeechBubble>("Bubble")
                                                      .Instantiate(&canvas)
                                                      .Get<LW::UI::DailySpringEventSpeechBubble>();
};

TEST(SpeechBubble, ATapInsideKeepsItOpenAndATapOutsideClosesItWithTheAnimation) {
  OpenBubble stage;
  EXPECT_TRUE(stage.bubble.IsOpen());
  EXPECT_TRUE(stage.bubble.animator->IsInState("Open"));
  EXPECT_EQ(stage.bubble.bubbleTail->anchor, BubbleAnchor::UpperCenter);

  Tap(stage.BubbleCentre());
  EXPECT_TRUE(stage.bubble.IsOpen());

  // Near the corner of the 720 by 1280 screen, well away from the bubble.
  Tap({700, 1200});
  EXPECT_FALSE(stage.bubble.IsOpen());
  EXPECT_TRUE(stage.bubble.animator->IsInState("Close"));
  // Already closed for callers but still visible, as the closing animation needs an active node to
  // play on.
  EXPECT_TRUE(stage.bubble.GetNode().IsActiveSelf());
  StepSeconds(0.3f);
  EXPECT_FALSE(stage.bubble.GetNode().IsActiveSelf());
}

TEST(SpeechBubble, ThePressThatOpensItDoesNotCloseIt) {
  Node& canvas = Kit::MakeCanvas("Canvas");
  RectTransform& mask = RectTransform::Create("Mask", canvas);
  mask.SetSize({720, 1280});
  auto& bubble =
      *Kit::TemplateOf<LW::UI::DailySpringEventSpeechBubble>("Bubble").Instantiate(&canvas).Get<SpeechBubble>();
  bubble.GetNode().SetActive(false);
  Input::QueuePointerMove({20, 20});
  Input::QueuePointerButton(MouseButton::Left, true);
  StepFrames();
  // The test means something only while the press is held, so it stops here if the press did not
  // register.
  ASSERT_TRUE(Input::IsPointerDown());
  bubble.Open(mask.GetNode(), mask, true);
  StepFrames(3);
  EXPECT_TRUE(bubble.IsOpen());
}

TEST(SpeechBubble, ClosingTwicePlaysOneAnimationAndOpeningDuringItReopens) {
  BubbleStage stage;
  stage.bubble.GetNode().Add<CanvasGroup>();
  Animator& animator = stage.bubble.GetNode().Add<Animator>();
  animator.states = AnimatorStates::Load("common/clips#bubble");
  stage.bubble.animator = animator;
  stage.bubble.Open(stage.TargetAt({0, 0}), BubbleAnchor::UpperCenter, false);
  // Lets the opening animation finish, so that the closing one starts from a settled bubble.
  StepSeconds(0.3f);

  stage.bubble.Close();
  StepSeconds(0.05f);
  stage.bubble.Close();
  // A restart by the second Close would have put the time back to 0.
  EXPECT_GT(animator.NormalizedTime(), 0.2f);
  stage.bubble.Open(stage.TargetAt({0, 0}), BubbleAnchor::UpperCenter, false);
  EXPECT_TRUE(animator.IsInState("Open"));
  // Longer than the interrupted close had left to run, so a leftover hide would have struck by
  // now.
  StepSeconds(0.5f);
  EXPECT_TRUE(stage.bubble.GetNode().IsActiveSelf());
  EXPECT_TRUE(stage.bubble.IsOpen());
  EXPECT_EQ(stage.bubble.opened, 2);
  // The close was cut short by the second Open, so its hook never ran, whereas both openings were
  // reported.
  EXPECT_EQ(stage.bubble.closed, 0);
}

TEST(SpeechBubble, HidingWhatHoldsItClosesItAtOnce) {
  BubbleStage stage;
  stage.bubble.Open(stage.TargetAt({0, 0}), BubbleAnchor::UpperCenter, false);
  // Hides the parent, not the bubble. The close completes on the spot, hook included, without an
  // animation to wait for.
  stage.canvas.SetActive(false);
  EXPECT_FALSE(stage.bubble.IsOpen());
  EXPECT_EQ(stage.bubble.closed, 1);
  stage.canvas.SetActive(true);
  // Showing the canvas again does not bring the bubble back: its own node was switched off by the
  // close.
  EXPECT_FALSE(stage.bubble.GetNode().IsActiveInHierarchy());
  stage.bubble.Open(stage.TargetAt({0, 0}), BubbleAnchor::UpperCenter, false);
  EXPECT_TRUE(stage.bubble.IsOpen());
}

}  // namespace
