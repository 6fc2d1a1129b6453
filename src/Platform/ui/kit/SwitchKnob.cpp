/*
 * Moves the knob's anchors towards the toggle's end at a steady pace, in real time.
 */
#include "Platform/ui/kit/SwitchKnob.h"

#include "Platform/core/Time.h"

namespace Platform::Kit {
namespace {

constexpr float kSlideSeconds = 0.1f;

}  // namespace

void SwitchKnob::LateUpdate() {
  const Vec2 goal = toggle->IsOn() ? Anchor::kRight : Anchor::kLeft;
  const bool slides = std::exchange(hasAppeared, true);
  RectTransform& rect = GetRect();
  // Jumps on the first update after enabling; later a frame of 0.02 s moves 0.2.
  rect.SetAnchors(slides ? MoveTowards(rect.AnchorMin(), goal, Time::RealDelta() / kSlideSeconds) : goal);
}

}  // namespace Platform::Kit
