/*
 * Turns the control's state changes into a look on `face`: grey while it is disabled, squashed
 * while pressed, and an elastic rebound after that.
 */
#include "Platform/ui/kit/PressFeedback.h"

#include "Platform/animation/Tweens.h"
#include "Platform/ui/Graphic.h"

namespace Platform::Kit {
namespace {

constexpr Vec3 kPressedScale{0.95f, 0.91f, 1};
constexpr float kSinkSeconds = 0.06f;
constexpr float kReboundSeconds = 0.45f;

}  // namespace

void PressFeedback::Awake() {
  GetNode().Get<Selectable>()->onStateChanged.Subscribe(Lifetime(this),
                                                        [this](Selectable::State state) { Show(state); });
}

void PressFeedback::OnDisable() {
  // Without `squashes` the scale belongs to someone else and is left alone. Otherwise the tween is
  // killed before the reset, or it could write over it.
  if (!squashes) return;
  Tweens::Kill(face);
  face->SetLocalScale(1);
}

void PressFeedback::Show(Selectable::State state) {
  const bool isLocked = state == Selectable::State::Disabled;
  // The exchange stores the new lock and yields the old one, so the children are walked when the
  // lock flips and not at every press.
  if (std::exchange(isGrey, isLocked) != isLocked)
    for (Graphic* graphic : face->GetAllInChildren<Graphic>(Include::Inactive)) graphic->isGrey = isLocked;

  if (!squashes) return;
  Tweens::Kill(face);
  // A face that is already at full size starts no rebound.
  if (state == Selectable::State::Pressed)
    Tweens::Scale(*face, kPressedScale, kSinkSeconds).RealTime();
  else if (face->LocalScale() != Vec3(1))
    Tweens::Scale(*face, 1.f, kReboundSeconds).Ease(Ease::OutElastic).RealTime();
}

}  // namespace Platform::Kit
