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
  auto next = std::make_shared<List>();
  if (listeners) {
    next->reserve(listeners->size() + 1);
    std::ranges::copy_if(*listeners, std::back_inserter(*next), IsListening);
  }
  next->push_back(std::move(listener));
  listeners = std::move(next);
}

void detail::EventBase::Unsubscribe(const Lifetime& owner) {
  if (!listeners) return;
  for (const auto& listener : *listeners)
    if (listener->owner.IsSameOwner(owner)) listener->MarkRemoved();
}

void detail::EventBase::Remove(const Lifetime& owner, const EventListener::MethodKey& method) {
  if (!listeners) return;
  for (const auto& listener : *listeners)
    if (listener->method == method && listener->owner.IsSameOwner(owner)) listener->MarkRemoved();
}

void detail::EventBase::Clear() {
  if (!listeners) return;
  for (const auto& listener : *listeners) listener->MarkRemoved();
  listeners.reset();
}

bool detail::EventBase::HasListeners() const { return listeners && std::ranges::any_of(*listeners, IsListening); }

template class Event<>;

}  // namespace Platform
