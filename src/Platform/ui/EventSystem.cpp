#include "Platform/ui/EventSystem.h"

#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"
#include "Platform/device/Input.h"
#include "Platform/ui/Canvas.h"

namespace Platform {
namespace {

using EventSystem::FindHandler;
using EventSystem::Send;

/// One press, from the button going down to its release. A target that returns to its pool meanwhile drops out.
struct Gesture {
  Vec2 start{0};
  Lease<Node> pressed;
  Lease<Node> clicked;
  Lease<Node> dragged;
  Lease<Node> held;
  /// Real time, so that a paused or slowed game does not change how long a hold takes.
  double pressedAt = 0;
  bool isDragging = false;
  /// The pointer has strayed past the drag threshold, so the press can no longer become a hold.
  bool hasStrayed = false;
};

class Dispatcher {
public:
  Dispatcher() {
    Input::OnApplied().Subscribe([this] { Run(); });
  }

  bool isEnabled = true;
  /// Set by switching off, so that a press does not survive being switched on again within the frame.
  bool isInterrupted = false;
  Lease<Node> focused;

private:
  void Run() {
    delta = Input::PointerPosition() - position;
    position = Input::PointerPosition();
    if (focused && !focused->IsActiveInHierarchy()) EventSystem::SetFocus(nullptr);
    if (std::exchange(isInterrupted, false) && gesture) Release(false);
    if (!isEnabled) return;

    if (Input::IsPointerDown())
      Press();
    else if (gesture && delta != Vec2(0))
      Move();
    if (gesture && !Input::IsPointerHeld()) Release(!isInterrupted);
    if (gesture) Hold();

    if (Input::Wheel() != Vec2(0)) {
      const PointerEvent event = Describe();
      Send(FindHandler<WheelHandler>(event.hit), &WheelHandler::OnWheel, event);
    }
  }

  PointerEvent Describe() const {
    return {.position = position,
            .delta = delta,
            .pressPosition = gesture ? gesture->start : position,
            .wheel = Input::Wheel(),
            .hit = EventSystem::Raycast(position),
            .isDragging = gesture && gesture->isDragging};
  }

  void Press() {
    delta = {};
    const PointerEvent event = Describe();
    gesture = {.start = position,
               .pressed = FindHandler<PressHandler>(event.hit),
               .clicked = FindHandler<ClickHandler>(event.hit),
               .dragged = FindHandler<DragHandler>(event.hit),
               .held = FindHandler<HoldHandler>(event.hit),
               .pressedAt = Time::RealNow()};
    // A control that takes presses but no clicks, such as a slider, still keeps them from whatever it lies on.
    Node* control = FindHandler<FocusHandler>(event.hit);
    if (control && gesture->clicked && !gesture->clicked->IsWithin(*control)) gesture->clicked = nullptr;

    EventSystem::SetFocus(control);
    Send(gesture->pressed, &PressHandler::OnPointerDown, event);
    Send(gesture->dragged, &DragHandler::OnDragPossible, event);
  }

  void Move() {
    if (glm::distance(position, gesture->start) >= EventSystem::kDragThresholdPixels) gesture->hasStrayed = true;
    if (!gesture->dragged) return;
    const bool begins = !gesture->isDragging;
    if (begins && !HasLeftThreshold()) return;
    gesture->isDragging = true;

    const PointerEvent event = Describe();
    if (begins) {
      Node* dragged = gesture->dragged;
      if (gesture->clicked != dragged) gesture->clicked = nullptr;
      if (gesture->pressed != dragged) Send(std::exchange(gesture->pressed, {}), &PressHandler::OnPointerUp, event);
      Send(gesture->dragged, &DragHandler::OnBeginDrag, event);
    }
    Send(gesture->dragged, &DragHandler::OnDrag, event);
  }

  /// Once per press at most: the held node hears of it, and the press is no longer a tap.
  void Hold() {
    if (!gesture->held || gesture->isDragging || gesture->hasStrayed) return;
    if (Time::RealNow() - gesture->pressedAt < EventSystem::kHoldSeconds) return;
    const PointerEvent event = Describe();
    Node* held = std::exchange(gesture->held, {});
    gesture->clicked = nullptr;
    Send(held, &HoldHandler::OnPointerHold, event);
  }

  bool HasLeftThreshold() const {
    return glm::distance(position, gesture->start) >= EventSystem::kDragThresholdPixels ||
           !std::ranges::all_of(gesture->dragged->GetAll<DragHandler>(), &DragHandler::UsesDragThreshold);
  }

  void Release(bool mayClick) {
    const PointerEvent event = Describe();
    const Gesture ended = *std::exchange(gesture, std::nullopt);
    Send(ended.pressed, &PressHandler::OnPointerUp, event);
    if (mayClick && ended.clicked == FindHandler<ClickHandler>(event.hit))
      Send(ended.clicked, &ClickHandler::OnPointerClick, event);
    if (ended.isDragging) Send(ended.dragged, &DragHandler::OnEndDrag, event);
  }

  std::optional<Gesture> gesture;
  Vec2 position{0};
  Vec2 delta{0};
};

ProcessState<Dispatcher> dispatcher;

}  // namespace

void detail::StartEventSystem() { *dispatcher; }

bool EventSystem::IsEnabled() { return dispatcher->isEnabled; }

void EventSystem::SetEnabled(bool enabled) {
  dispatcher->isEnabled = enabled;
  if (!enabled) dispatcher->isInterrupted = true;
}

Node* EventSystem::Raycast(Vec2 screenPoint) {
  const std::vector<Node*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Node*> EventSystem::RaycastAll(Vec2 screenPoint) {
  std::vector<Node*> hits;
  for (const Canvas* canvas : Canvas::InDrawOrder()) canvas->CollectHits(screenPoint, hits);
  std::ranges::reverse(hits);
  return hits;
}

bool EventSystem::IsPointerOverUI() { return Raycast(Input::PointerPosition()) != nullptr; }

Node* EventSystem::Focused() { return dispatcher->focused; }

void EventSystem::SetFocus(Node* node) {
  Node* previous = std::exchange(dispatcher->focused, node);
  if (previous == node) return;
  // Unlike other events this reaches a hidden control too, which must not come back believing it has the keyboard.
  if (previous)
    for (FocusHandler* handler : previous->GetAll<FocusHandler>())
      Contain("focus handler", [handler] { handler->OnFocusLost(); });
  if (Focused() == node) Send(node, &FocusHandler::OnFocusGained);
}

}  // namespace Platform
