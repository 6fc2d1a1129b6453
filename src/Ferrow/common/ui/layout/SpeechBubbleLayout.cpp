#include "Ferrow/common/ui/SpeechBubble.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/SizeFitter.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace LW::UI {
namespace {

/// The tail's art, and how far its base sinks into the bubble's rim.
constexpr Vec2 kTailSize{48, 32};
constexpr float kTailOverlap = 15;

}  // namespace

Widget BubbleFrame(SpeechBubble& bubble, Widget body) {
  Node& root = ComposedRoot();
  root.GetOrAdd<CanvasGroup>();
  Animator& animator = root.Add<Animator>();
  animator.states = AnimatorStates::Load("common/clips#bubble");
  bubble.animator = animator;
  // Nothing around a bubble sizes it: it takes the size its content asks for whenever its layout is rebuilt, as it is
  // before it is placed.
  root.GetOrAdd<SizeFitter>().SetFit(SizeFitter::Fit::Preferred, SizeFitter::Fit::Preferred);
  bubble.layouts.emplace_back(RectTransform::Of(root));

  const auto frame = Bubble(Stack(body).Name("Content").Bind(bubble.content));
  SpeechBubbleTail& tail = frame.GetNode().Find("Tail")->Add<SpeechBubbleTail>();
  const float side = kTailSize.x / 2 - bubble.bubbleTailWidth;
  const float tip = kTailSize.y - kTailOverlap;
  tail.offsets[SpeechBubble::Anchor::UpperLeft] = {side, kTailOverlap};
  tail.offsets[SpeechBubble::Anchor::UpperCenter] = {0, kTailOverlap};
  tail.offsets[SpeechBubble::Anchor::UpperRight] = {-side, kTailOverlap};
  tail.offsets[SpeechBubble::Anchor::LowerLeft] = {side, tip};
  tail.offsets[SpeechBubble::Anchor::LowerCenter] = {0, tip};
  tail.offsets[SpeechBubble::Anchor::LowerRight] = {-side, tip};
  bubble.bubbleTail = tail;
  return frame;
}

Widget DailySpringEventSpeechBubble::Compose() { return BubbleFrame(*this, Paragraph(Bind(local)).Width(360)); }

}  // namespace LW::UI
