#include "Platform/ui/controls/ScrollView.h"

#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Layout.h"

namespace Platform {
namespace {

constexpr Axis kAxes[] = {Axis::Horizontal, Axis::Vertical};
constexpr float kRestingUnitsPerSecond = 2;
/// Nearer than this to an end counts as being there, whatever rounding has done.
constexpr float kEndToleranceUnits = 0.05f;
/// How much of the pointer's movement the content follows as it first passes an end.
constexpr float kStretchGive = 0.5f;
/// The weight of the latest frame in the speed of a drag.
constexpr float kVelocityBlend = 0.35f;

/// How far past an end a pull takes the content. It never gets as far as the length of the view.
float Stretch(float pull, float viewLength) {
  return pull * kStretchGive / (1 + std::abs(pull) * kStretchGive / viewLength);
}

float PullFor(float stretch, float viewLength) {
  return stretch / kStretchGive / std::max(0.01f, 1 - std::abs(stretch) / viewLength);
}

Axis MainAxis(Vec2 direction) {
  return std::abs(direction.x) > std::abs(direction.y) ? Axis::Horizontal : Axis::Vertical;
}

}  // namespace

REGISTER_COMPONENT(ScrollView);

float ScrollView::NormalizedPosition(Axis axis) const {
  const Travel travel = TravelAlong(axis);
  if (travel.range < kEndToleranceUnits) return travel.at > kEndToleranceUnits ? 1 : 0;
  if (std::abs(travel.at) < kEndToleranceUnits) return 0;
  return std::abs(travel.at - travel.range) < kEndToleranceUnits ? 1 : travel.at / travel.range;
}

Vec2 ScrollView::NormalizedPosition() const {
  return {NormalizedPosition(Axis::Horizontal), NormalizedPosition(Axis::Vertical)};
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
  Layout::Flush();
  TravelTo(axis, position * TravelAlong(axis).range);
  Along(velocity, axis) = 0;
}

float ScrollView::VisibleShare(Axis axis) const {
  const float range = TravelAlong(axis).range;
  const float viewLength = Along(Viewport().Size(), axis);
  return range < kEndToleranceUnits ? 1 : viewLength / (viewLength + range);
}

void ScrollView::OnDragPossible(const PointerEvent&) { StopMovement(); }

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // Another handler may pass its drags on to a view that has been switched off.
  if (!IsActiveAndEnabled()) return;
  const bool isAcross = !Scrolls(MainAxis(event.position - event.pressPosition));
  outerDragHandler = isAcross ? EventSystem::FindHandler<DragHandler>(GetNode().Parent()) : nullptr;
  isDragging = !outerDragHandler;
  StopMovement();
  EventSystem::Send(outerDragHandler, &DragHandler::OnBeginDrag, event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
  EventSystem::Send(outerDragHandler, &DragHandler::OnDrag, event);
  if (!isDragging) return;
  const RectTransform& view = Viewport();
  const Vec2 step = view.ScreenToLocalPoint(event.position) - view.ScreenToLocalPoint(event.position - event.delta);
  for (const Axis axis : kAxes)
    if (Scrolls(axis)) Pull(axis, Along(step, axis));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  isDragging = false;
  EventSystem::Send(std::exchange(outerDragHandler, {}), &DragHandler::OnEndDrag, event);
}

void ScrollView::OnWheel(const PointerEvent& event) {
  // Most mice have one wheel, so it also turns a view that only goes sideways.
  const Vec2 notches = vertical ? event.wheel : Vec2(event.wheel.x - event.wheel.y, 0);
  StopMovement();
  for (const Axis axis : kAxes) {
    if (!Scrolls(axis)) continue;
    const Travel travel = TravelAlong(axis);
    const float at = travel.at + Along(notches, axis) * wheelStep;
    TravelTo(axis, movement == Movement::Unrestricted ? at : std::clamp(at, 0.f, travel.range));
  }
}

void ScrollView::LateUpdate() {
  if (!content) return;
  if (isDragging || pulled != Vec2(0))
    velocity = inertia ? Lerp(velocity, std::exchange(pulled, {}) / Time::RealDelta(), kVelocityBlend) : Vec2(0);
  else
    for (const Axis axis : kAxes)
      if (Scrolls(axis)) Coast(axis);
  pulled = {};

  const Vec2 position = NormalizedPosition();
  if (std::exchange(announcedPosition, position).value_or(position) != position) onValueChanged.Raise(position);
}

void ScrollView::OnDisable() {
  OnEndDrag({});
  StopMovement();
}

ScrollView::Travel ScrollView::TravelAlong(Axis axis) const {
  if (!content) return {};
  // Local values only: the world's are of no use while a popup grows from nothing.
  const Node& node = content->GetNode();
  const Rect view = Viewport().LocalRect();
  const float length = Along(content->Size() * Vec2(node.LocalScale()), axis);
  const float viewLength = Along(view.Size(), axis);
  const float start =
      Along(Vec2(node.LocalPosition()), axis) - std::max(length, viewLength) * Along(content->Pivot(), axis);
  return {Along(view.Min(), axis) - start, std::max(0.f, length - viewLength)};
}

void ScrollView::TravelTo(Axis axis, float at) {
  if (!content) return;
  Vec2 position = content->AnchoredPosition();
  Along(position, axis) += TravelAlong(axis).at - at;
  content->SetAnchoredPosition(position);
}

void ScrollView::Pull(Axis axis, float distance) {
  const Travel before = TravelAlong(axis);
  const float viewLength = std::max(1.f, Along(Viewport().Size(), axis));
  Travel after = before;
  after.at -= distance;
  if (movement == Movement::Clamped) after.at -= after.Overshoot();
  if (movement == Movement::Elastic) {
    after.at += PullFor(before.Overshoot(), viewLength) - before.Overshoot();
    after.at += Stretch(after.Overshoot(), viewLength) - after.Overshoot();
  }
  TravelTo(axis, after.at);
  Along(pulled, axis) += before.at - after.at;
}

void ScrollView::Coast(Axis axis) {
  Travel travel = TravelAlong(axis);
  const bool isPastEnd = std::abs(travel.Overshoot()) >= kEndToleranceUnits;
  if (movement == Movement::Elastic && isPastEnd) return SpringBack(axis, travel);

  float& speed = Along(velocity, axis);
  speed *= std::pow(decelerationRate, Time::RealDelta());
  if (!inertia || std::abs(speed) < kRestingUnitsPerSecond) speed = 0;
  if (speed == 0 && !isPastEnd) return;

  travel.at -= speed * Time::RealDelta();
  if (movement == Movement::Clamped && travel.Overshoot() != 0) {
    travel.at -= travel.Overshoot();
    speed = 0;
  }
  TravelTo(axis, travel.at);
}

/// One exact step of a critically damped spring, which takes up a fling and returns without swinging.
void ScrollView::SpringBack(Axis axis, const Travel& travel) {
  float& speed = Along(velocity, axis);
  const float stiffness = 2 / std::max(elasticity, Time::RealDelta());
  const float decay = std::exp(-stiffness * Time::RealDelta());
  const float push = (stiffness * travel.Overshoot() - speed) * Time::RealDelta();
  float overshoot = (travel.Overshoot() + push) * decay;
  speed = (speed + stiffness * push) * decay;
  if (std::abs(overshoot) < kEndToleranceUnits) overshoot = speed = 0;
  TravelTo(axis, travel.at - travel.Overshoot() + overshoot);
}

}  // namespace Platform
