/*
 * Opens a bubble beside a target, places it and its tail, and runs its opening, closing and
 * outside-tap routines. Both `Open` overloads meet in `OpenWith`, which activates the node,
 * settles on an anchor, applies it to bubble and tail, and then starts the routines. `isOpen` ties
 * these together: it turns away a second open or close, ends the tap watch and tells `OnDisable`
 * whether closing is still to be done.
 */
#include "Ferrow/common/ui/SpeechBubble.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Platform/animation/Animator.h"
#include "Platform/device/Input.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/LocalizedLabel.h"

namespace LW::UI {
namespace {

using Anchor = SpeechBubble::Anchor;

// The pivot sits at the tail's point, `ratio` of the width in from one side. A bubble 250 wide
// with a tail width of 50 has a ratio of 0.2, so the Left anchors give 0.8 and the Right ones 0.2.
float PivotX(Anchor anchor, float ratio) {
  switch (anchor) {
    case Anchor::UpperLeft:
    case Anchor::LowerLeft: return 1 - ratio;
    case Anchor::UpperRight:
    case Anchor::LowerRight: return ratio;
    default: return 0.5f;
  }
}

}  // namespace

bool IsUpper(Anchor anchor) {
  return anchor == Anchor::UpperLeft || anchor == Anchor::UpperCenter || anchor == Anchor::UpperRight;
}

void SpeechBubble::Awake() { rect = RectTransform::Of(GetNode()); }

void SpeechBubble::OnDisable() {
  if (isOpen) CloseImmediately();
}

void SpeechBubble::Open(Node& target, RectTransform& maskRect, bool isCloseWhenTouchOtherObject) {
  OpenWith(target, std::nullopt, &maskRect, isCloseWhenTouchOtherObject);
}

void SpeechBubble::Open(Node& target, Anchor anchor, bool isCloseWhenTouchOtherObject) {
  OpenWith(target, anchor, nullptr, isCloseWhenTouchOtherObject);
}

void SpeechBubble::OpenWith(Node& target, std::optional<Anchor> anchor, RectTransform* maskRect,
                            bool isCloseWhenTouchOtherObject) {
  if (isOpen) return;
  GetNode().SetActive(true);
  if (!rect) rect = RectTransform::Of(GetNode());
  targetRect = RectTransform::Of(target);
  // The tail's place along the edge depends on the bubble's width, whichever way the anchor is found.
  if (anchor) RebuildLayouts();
  // The overloads pass either an anchor or a mask, so the mask is dereferenced only where there is
  // one.
  const Anchor chosen = anchor ? *anchor : GetCalculatedAnchor(*maskRect);
  SetAnchor(chosen);
  if (bubbleTail) bubbleTail->SetAnchor(chosen);

  // `isOpen` is already false while the close animation plays, so a bubble can be opened again
  // then. The pending `CloseRoutine` has to stop, or it would deactivate the reopened bubble.
  animationCoroutine.Stop();
  animationCoroutine = StartRoutine(OpenRoutine());
  if (isCloseWhenTouchOtherObject) StartRoutine(WatchOutsideTap());
}

Routine SpeechBubble::OpenRoutine() {
  isOpen = true;
  if (animator) animator->Play(kOpenState, 0, 0);
  OnBubbleOpen();
  co_return;
}

void SpeechBubble::Close() {
  if (!isOpen) return;
  animationCoroutine.Stop();
  animationCoroutine = StartRoutine(CloseRoutine());
}

Routine SpeechBubble::CloseRoutine() {
  // Cleared before the wait, so that a second `Close` is ignored, the tap watch ends, and
  // `OnDisable` does not report the close again when the node is deactivated below.
  isOpen = false;
  float length = 0;
  if (animator) {
    animator->Play(kCloseState, 0, 0);
    length = animator->CurrentLength(0);
  }
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(length);
  OnBubbleClose();
  GetNode().SetActive(false);
}

// Also cuts short a close animation that is under way. `isOpen` is cleared before the node is
// deactivated, so `OnDisable` does not call back into this.
void SpeechBubble::CloseImmediately() {
  isOpen = false;
  animationCoroutine.Stop();
  OnBubbleClose();
  GetNode().SetActive(false);
}

Routine SpeechBubble::WatchOutsideTap() {
  // The tap that opened the bubble must not close it.
  co_await NextFrame();
  while (isOpen) {
    if (Input::IsPointerDown() && !rect->ContainsScreenPoint(Input::PointerPosition())) {
      Close();
      co_return;
    }
    co_await NextFrame();
  }
}

Bounds SpeechBubble::GetRectTransformBounds(const RectTransform& rt) {
  WorldCorners = rt.WorldCorners();
  // Starts from a real corner, since a box grown from (0, 0) would always take in the world's
  // origin.
  Bounds bounds{.min = Vec2(WorldCorners[0]), .max = Vec2(WorldCorners[0])};
  for (const Vec3& corner : WorldCorners) {
    bounds.min = glm::min(bounds.min, Vec2(corner));
    bounds.max = glm::max(bounds.max, Vec2(corner));
  }
  return bounds;
}

void SpeechBubble::RebuildLayouts() {
  for (const Ref<RectTransform>& layout : layouts)
    if (layout) Layout::RebuildNow(layout->GetNode());
}

Anchor SpeechBubble::GetCalculatedAnchor(RectTransform& maskRect) {
  RebuildLayouts();
  // World corners include the node's scale, so a scale other than 1 would give the wrong size for
  // the bubble.
  GetNode().SetLocalScale(1);

  const Bounds bubble = GetRectTransformBounds(*rect);
  const Bounds mask = GetRectTransformBounds(maskRect);
  Bounds target = GetRectTransformBounds(*targetRect);
  // Where the bubble would be if it were centred on the target.
  const Vec2 center = target.Center();
  target = {.min = center - bubble.Size() / 2.f, .max = center + bubble.Size() / 2.f};

  // A target above the mask's middle gets the bubble below it, and the other way round.
  const bool isLower = mask.Center().y < target.Center().y;
  int column = 1;
  // With a mask from 0 to 1000, a bubble 300 wide centred on 950 would span 800 to 1100. It passes
  // the right edge, so column 0 makes it extend to the left. If it overflows on both sides, the
  // left edge decides and it extends to the right.
  if (mask.min.x > target.min.x)
    column = 2;
  else if (mask.max.x < target.max.x)
    column = 0;
  // Relies on the numbering of `Anchor`: the Lower values follow the Upper ones by 3, each in the
  // order left, centre, right.
  return static_cast<Anchor>((isLower ? 3 : 0) + column);
}

void SpeechBubble::SetAnchor(Anchor anchor) {
  rect->SetAnchors(Platform::Anchor::kCenter);
  GetNode().SetPosition(targetRect->GetNode().Position());

  // A bubble that has no width yet keeps its tail in the middle.
  const float width = rect->Width();
  const float ratio = width > 0 ? std::clamp(bubbleTailWidth / width, 0.f, 1.f) : 0.5f;
  rect->SetPivot({PivotX(anchor, ratio), IsUpper(anchor) ? 0.f : 1.f});

  // Half the target's height, in the units of the bubble's parent.
  const Bounds target = GetRectTransformBounds(*targetRect);
  const Node* parent = GetNode().Parent();
  const float parentScale = parent ? std::abs(parent->WorldScale().y) : 1.f;
  // World height divided by the parent's scale: a target 120 high under a parent scaled by 2 gives
  // 30. A scale of 0 counts as 1 to avoid dividing by zero.
  const float halfHeight = target.Size().y / 2 / (parentScale > 0 ? parentScale : 1.f);
  const Vec2 at = rect->AnchoredPosition();
  rect->SetAnchoredPosition({at.x, at.y + (IsUpper(anchor) ? halfHeight : -halfHeight)});
}

AnchorOffsetPaddingDictionary::AnchorOffsetPaddingDictionary() { offsets.fill(Vec2(0)); }

// Throws `std::out_of_range` for a value outside the enum, whereas the const overload returns a
// zero offset.
Vec2& AnchorOffsetPaddingDictionary::operator[](Anchor anchor) { return offsets.at(static_cast<size_t>(anchor)); }

const Vec2& AnchorOffsetPaddingDictionary::operator[](Anchor anchor) const {
  static constexpr Vec2 kNone{0};
  const auto index = static_cast<size_t>(anchor);
  return index < offsets.size() ? offsets[index] : kNone;
}

void SpeechBubbleTail::Awake() {
  if (!rect) rect = RectTransform::Of(GetNode());
  // Applies the stored anchor, including one set before waking. `SetAnchor` uses `rect` unchecked,
  // so it is filled first.
  SetAnchor(anchor);
}

void SpeechBubbleTail::SetAnchor(Anchor value) {
  anchor = value;
  const bool isLower = !IsUpper(value);
  // These are the values for LowerCenter, which the switch leaves to its default.
  Vec2 point{0.5f, 1};
  Vec2 pivot{0.5f, 0};
  switch (value) {
    case Anchor::UpperLeft: point = {1, 0}, pivot = {1, 1}; break;
    case Anchor::UpperCenter: point = {0.5f, 0}, pivot = {0.5f, 1}; break;
    case Anchor::UpperRight: point = {0, 0}, pivot = {0, 1}; break;
    case Anchor::LowerLeft: point = {1, 1}, pivot = {1, 0}; break;
    case Anchor::LowerRight: point = {0, 1}, pivot = {0, 0}; break;
    default: break;
  }
  rect->SetAnchors(point);
  rect->SetPivot(pivot);
  // `std::as_const` selects the overload that does not throw.
  rect->SetAnchoredPosition(std::as_const(offsets)[value]);
  GetNode().SetLocalScale(Vec3(1, isLower ? -1 : 1, 1));
}

// `local` must be bound before this is called.
void DailySpringEventSpeechBubble::SetLocalize(std::string localKey) { local->SetTerm(std::move(localKey)); }

}  // namespace LW::UI
