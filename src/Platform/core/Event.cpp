#include "Platform/core/Event.h"

#include <algorithm>

namespace Platform {
namespace {

bool IsListening(const std::shared_ptr<detail::EventListener>& listener) {
  return !listener->IsRemoved() && listener->owner.IsAlive();
}

}  // namespace

void detail::EventBase::Add(std::shared_ptr<EventListener> listener) {
  // An object's method listens once. A clone inherits such listeners and then wakes afresh, subscribing them again.
  if (listener->isCloneable) Remove(listener->owner, listener->method);
  List next;
  if (listeners) {
    next.reserve(listeners->items.size() + 1);
    std::ranges::copy_if(listeners->items, std::back_inserter(next), IsListening);
  }
  next.push_back(std::move(listener));
  Replace(new EventListeners(std::move(next)));
}

void detail::EventBase::Unsubscribe(const Lifetime& owner) {
  if (!listeners) return;
  for (const auto& listener : listeners->items)
    if (listener->owner.IsSameOwner(owner)) listener->MarkRemoved();
  DropIfAllRemoved();
}

void detail::EventBase::Remove(const Lifetime& owner, const EventListener::MethodKey& method) {
  if (!listeners) return;
  for (const auto& listener : listeners->items)
    if (listener->method == method && listener->owner.IsSameOwner(owner)) listener->MarkRemoved();
  DropIfAllRemoved();
}

void detail::EventBase::DropIfAllRemoved() {
  // A call under way holds the list, and still calls those it must.
  if (std::ranges::all_of(listeners->items, &EventListener::IsRemoved)) Replace(nullptr);
}

void detail::EventBase::Clear() {
  if (!listeners) return;
  for (const auto& listener : listeners->items) listener->MarkRemoved();
  Replace(nullptr);
}

bool detail::EventBase::HasListeners() const { return listeners && std::ranges::any_of(listeners->items, IsListening); }

template class Event<>;

}  // namespace Platform
