#pragma once

#include "Platform/core/Log.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/PointerHandlers.h"

namespace Platform {

/// Turns the left button and the wheel into events for the graphics under the pointer, in each frame's Input phase.
namespace EventSystem {

/// How far the pointer moves before a press becomes a drag.
inline constexpr float kDragThresholdPixels = 10;
/// How long a press stays still before it is a hold rather than a tap, in real seconds.
inline constexpr float kHoldSeconds = 0.5f;

bool IsEnabled();
/// While it is off no events are sent, and a press in progress ends without a click. `Input` can still be polled.
void SetEnabled(bool enabled);

/// The node of the topmost graphic that a press at this screen point would hit, or null.
Node* Raycast(Vec2 screenPoint);
/// All of them, topmost first.
std::vector<Node*> RaycastAll(Vec2 screenPoint);
bool IsPointerOverUI();

/// The node that the keyboard belongs to, or null.
Node* Focused();
void SetFocus(Node* node);

/// The node at or above `start` that an event of this kind would reach, or null.
template <class Handler>
Node* FindHandler(Node* start) {
  for (Node* at = start; at; at = at->Parent())
    for (Component* component : at->GetAll<Component>())
      if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component)) return at;
  return nullptr;
}

/// Calls the enabled handlers of one node, which may be null: `Send(node, &DragHandler::OnDrag, event)`.
template <class Handler, class... Params, class... Args>
void Send(Node* node, void (Handler::*method)(Params...), const Args&... args) {
  if (!node) return;
  for (Component* component : node->GetAll<Component>())
    if (auto* handler = dynamic_cast<Handler*>(component); handler && component->IsActiveAndEnabled())
      Contain("pointer handler", [&] { (handler->*method)(args...); });
}

}  // namespace EventSystem

namespace detail {
void StartEventSystem();
}

}  // namespace Platform
