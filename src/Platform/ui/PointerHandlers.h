#pragma once

#include "Platform/core/Math.h"

// A component takes pointer events by also deriving from these. An event starts at the graphic under the pointer and
// rises to the first node that has an enabled handler of its kind; every such handler on that node gets it.

namespace Platform {

class Node;

/// Positions are screen pixels; `RectTransform::ScreenToLocalPoint` converts them.
struct PointerEvent {
  Vec2 position{0};
  /// Since the previous frame.
  Vec2 delta{0};
  Vec2 pressPosition{0};
  /// Notches; y is positive away from the player.
  Vec2 wheel{0};
  /// The topmost graphic under the pointer, or null. Do not keep it.
  Node* hit = nullptr;
  bool isDragging = false;
};

class PressHandler {
public:
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Follows the press wherever the pointer is by then; also when something else starts to drag or input is switched
  /// off.
  virtual void OnPointerUp(const PointerEvent&) {}

protected:
  ~PressHandler() = default;
};

class ClickHandler {
public:
  /// Pressed and released on this node, with no other node dragged in between.
  virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
  ~ClickHandler() = default;
};

class HoldHandler {
public:
  /// The pointer has stayed down on this node, without leaving the drag threshold, for `EventSystem::kHoldSeconds`.
  /// The press then ends without a click, so a hold never also fires a tap.
  virtual void OnPointerHold(const PointerEvent& event) = 0;

protected:
  ~HoldHandler() = default;
};

class DragHandler {
public:
  /// At the press that may become a drag, even if a button inside takes the press itself.
  virtual void OnDragPossible(const PointerEvent&) {}
  /// False for a control that follows the pointer from its first movement.
  virtual bool UsesDragThreshold() const { return true; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  /// In every frame that the pointer moved, the one that began the drag included.
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

protected:
  ~DragHandler() = default;
};

class WheelHandler {
public:
  virtual void OnWheel(const PointerEvent& event) = 0;

protected:
  ~WheelHandler() = default;
};

/// A press gives the focus to the nearest of these, or to nothing.
class FocusHandler {
public:
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}

protected:
  ~FocusHandler() = default;
};

}  // namespace Platform
