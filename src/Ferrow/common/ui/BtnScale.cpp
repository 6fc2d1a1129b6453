/*
 * Turns pointer events into scale tweens on one node, with sound on press and a haptic tap on
 * release. `Awake` picks that node and its rest scale, which the later tweens depend on. A release
 * counts only after an accepted press, and it starts the bounce by way of `OnPointerClick`.
 */
#include "Ferrow/common/ui/BtnScale.h"

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Platform/animation/Tweens.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/kit/PressFeedback.h"

namespace {

constexpr float kPressSeconds = 0.15f;
constexpr float kBounceStepSeconds = 0.1f;

}  // namespace

void BtnScale::Awake() {
  btn = GetNode().Get<Button>();
  if (!btn) return;
  if (auto* kitFeedback = GetNode().Get<Kit::PressFeedback>()) {
    // The kit keeps greying a locked button; the motion is ours. Its face scales, so the area that takes the pointer
    // stays whole.
    kitFeedback->squashes = false;
    // A `scaleObj` that is already set wins over the kit's face.
    if (!scaleObj) scaleObj = kitFeedback->face;
  }
  tsBtn = scaleObj ? scaleObj.Get() : &GetNode();
  vecScale = tsBtn->LocalScale();
}

// Without a button nothing is locked: sound and haptic still play, but the motion also asks for
// `btn`.
bool BtnScale::IsLocked() const { return btn && !btn->CanInteract(); }

void BtnScale::OnPointerDown(const PointerEvent&) {
  if (IsLocked()) return;
  if (isSound) ClickFeedback::PlaySound();
  touchDown = true;
  if (aniScale && btn) {
    Tweens::Kill(tsBtn);
    Tweens::Scale(*tsBtn, vecScale - Vec3(btnDownScale, btnDownScale, btnDownScale), kPressSeconds).RealTime();
  }
}

void BtnScale::OnPointerUp(const PointerEvent& event) {
  if (IsLocked() || !touchDown) return;
  touchDown = false;
  ClickFeedback::PlayHaptic();
  OnPointerClick(event);
}

void BtnScale::OnPointerClick(const PointerEvent&) {
  if (!IsLocked() && aniScale && btn) BoundingScale();
}

void BtnScale::BoundingScale() {
  Node& node = *tsBtn;
  Tweens::Kill(node);
  // Targets are built from the stored rest scale, not the current one, so interrupted tweens do
  // not add up. With the default sizes, a rest scale of 1 goes to 1.15, 0.9 and back to 1 in 0.3
  // seconds.
  const auto scaleTo = [&](float by) { return Tweens::Scale(node, vecScale + Vec3(by, by, by), kBounceStepSeconds); };
  Tweens::Sequence(node)
      .Append(scaleTo(btnBounceUpScale))
      .Append(scaleTo(-btnBounceDownScale))
      .Append(Tweens::Scale(node, vecScale, kBounceStepSeconds))
      .RealTime();
}
