/*
 * Presses and drags become a share of the track, then a value, and `SetValueWithoutNotify` rounds,
 * clamps and shows it. The fill and handle are placed by their anchors alone, so they follow when
 * their parent is resized.
 */
#include "Platform/ui/controls/Slider.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {
namespace {

void Span(RectTransform& rect, Axis axis, float from, float to) {
  Vec2 min = rect.AnchorMin();
  Vec2 max = rect.AnchorMax();
  Along(min, axis) = from;
  Along(max, axis) = to;
  rect.SetAnchors(min, max);
}

}  // namespace

REGISTER_COMPONENT(Slider);

void Slider::SetValue(float newValue) {
  const float before = value;
  SetValueWithoutNotify(newValue);
  if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
  // Progress towards a goal of zero is 0 / 0.
  if (std::isnan(newValue)) newValue = minValue;
  // Rounded before it is clamped, so the limits win: with a maximum of 2.5, 2.6 rounds to 3 and
  // ends as 2.5.
  value = std::max(minValue, std::min(maxValue, wholeNumbers ? std::round(newValue) : newValue));
  ShowValue();
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  // Both limits are in place before the old value is fitted to them, so the event is raised at
  // most once.
  SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  const bool isOnHandle = handle && handle->ContainsScreenPoint(event.position);
  grip = isOnHandle ? event.position - handle->ScreenRect().Center() : Vec2(0);
  if (!isOnHandle) OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (!CanInteract()) return;
  const RectTransform& track = Track();
  const Rect span = track.LocalRect();
  // A handle centred at 100 and taken at 108 has a grip of 8; a pointer at 158 then puts the
  // centre at 150.
  const Vec2 point = track.ScreenToLocalPoint(event.position - grip);
  SetNormalizedValue(InverseLerp(Along(span.Min(), axis), Along(span.Max(), axis), Along(point, axis)));
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Slider::ShowValue() const {
  const float share = NormalizedValue();
  if (handle) Span(*handle, axis, share, share);
  if (fill) {
    Span(*fill, axis, 0, share);
    fill->GetNode().SetActive(share > 0);
  }
}

RectTransform& Slider::Track() const {
  const RectTransform* moving = handle ? handle : fill;
  return moving && moving->Parent() ? *moving->Parent() : GetRect();
}

}  // namespace Platform
