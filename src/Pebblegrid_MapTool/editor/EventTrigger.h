/*
 * Turns the three drag callbacks of a DragHandler into a list of subscriptions. Each override
 * passes its event to Relay, which calls the entries of the matching type in the order they were
 * added.
 */
#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"
#include "Platform/ui/PointerHandlers.h"

namespace Pebblegrid::Maptool {

enum class EventTriggerType { BeginDrag, Drag, EndDrag };

/// Relays the drags of its node to callbacks.
class EventTrigger : public Component, public DragHandler {
public:
  using Callback = std::function<void(const PointerEvent&)>;
  struct Entry {
    EventTriggerType type;
    Callback callback;
  };

  bool UsesDragThreshold() const override { return false; }
  void OnBeginDrag(const PointerEvent& event) override { Relay(EventTriggerType::BeginDrag, event); }
  void OnDrag(const PointerEvent& event) override { Relay(EventTriggerType::Drag, event); }
  void OnEndDrag(const PointerEvent& event) override { Relay(EventTriggerType::EndDrag, event); }

  std::vector<Entry> triggers;

private:
  // A callback must not add entries to the same trigger, since growing the vector would invalidate
  // this loop.
  void Relay(EventTriggerType type, const PointerEvent& event) const {
    for (const Entry& entry : triggers)
      if (entry.type == type) entry.callback(event);
  }
};

namespace FlexibleExtensions {

// Adds to what is there and replaces nothing, so adding the same action twice makes it run twice
// per event.
inline void AddEventTrigger(EventTrigger& eventTrigger, EventTrigger::Callback action, EventTriggerType triggerType) {
  eventTrigger.triggers.push_back({triggerType, std::move(action)});
}

}  // namespace FlexibleExtensions
}  // namespace Pebblegrid::Maptool
