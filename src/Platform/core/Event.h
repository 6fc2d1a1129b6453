#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/core/Log.h"
#include "Platform/core/Object.h"

namespace Platform {

/// A callback without arguments; it may be empty.
using Action = std::function<void()>;

namespace detail {

struct EventListener {
  using MethodKey = std::array<std::byte, 2 * sizeof(void*)>;

  template <class Method>
  static MethodKey KeyOf(Method method) {
    MethodKey key{};
    static_assert(sizeof method <= sizeof key);
    std::memcpy(key.data(), &method, sizeof method);
    return key;
  }

  Lifetime owner;
  MethodKey method{};
  /// Whether it reaches its owner through a handle, which a clone can redirect, rather than a captured pointer.
  bool isCloneable = false;
  bool isRemoved = false;
};

/// The part of an event that does not depend on its arguments.
class EventBase {
public:
  /// Removes every listener of this owner.
  void Unsubscribe(const Lifetime& owner);
  template <class Owner, class Class, class Method>
  void Unsubscribe(Owner* owner, Method Class::* method) {
    Remove(Lifetime(owner), EventListener::KeyOf(method));
  }
  void Clear();
  bool HasListeners() const;

protected:
  using List = std::vector<std::shared_ptr<EventListener>>;

  void Add(std::shared_ptr<EventListener> listener);
  void Remove(const Lifetime& owner, const EventListener::MethodKey& method);

  /// Replaced, never changed, so a call in progress keeps the list that it began with.
  std::shared_ptr<const List> listeners;
};

}  // namespace detail

/// Removes one listener from its event. Dropping it leaves the listener in place.
class Subscription {
public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::EventListener> listener) : listener(std::move(listener)) {}

  void Cancel() const {
    if (const auto live = listener.lock()) live->isRemoved = true;
  }

private:
  std::weak_ptr<detail::EventListener> listener;
};

/// Calls its listeners in the order they subscribed. A listener added during a call waits for the next one; a listener
/// whose owner is gone is dropped; an exception ends only its own listener; the event may be destroyed during a call.
///
/// A copy, as when a node is cloned, keeps the listeners that are methods of objects and leaves out the lambdas, whose
/// captures would still point at the original.
template <class... Args>
class Event : public detail::EventBase {
public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event& other) {
    if (!other.listeners) return;
    List copies;
    for (const auto& listener : *other.listeners)
      if (listener->isCloneable && !listener->isRemoved) copies.push_back(std::make_shared<Listener>(Cast(*listener)));
    listeners = std::make_shared<const List>(std::move(copies));
  }
  Event(Event&&) = default;
  Event& operator=(Event&&) = default;

  /// For a listener that lives as long as the event does.
  Subscription Subscribe(Callback callback) { return Subscribe(Lifetime(), std::move(callback)); }
  Subscription Subscribe(Lifetime owner, Callback callback) {
    return Insert({{std::move(owner)}, std::move(callback)});
  }
  template <class Owner, class Class, class Method>
  Subscription Subscribe(Owner* owner, Method Class::* method) {
    constexpr bool kIsObject = std::derived_from<Owner, Object>;
    const std::conditional_t<kIsObject, Ref<Owner>, Owner*> target = owner;
    return Insert({{Lifetime(owner), Listener::KeyOf(method), kIsObject},
                   [target, method](Args... args) { ((*target).*method)(args...); }});
  }

  /// A listener removed during the call is not called any more.
  void Raise(Args... args) const {
    if (const auto snapshot = listeners)
      for (const auto& listener : *snapshot)
        if (!listener->isRemoved) Call(Cast(*listener), args...);
  }

  /// Calls everyone who was subscribed when the call began, even if an earlier listener removes them.
  void RaiseOnCopy(Args... args) const {
    // The list is replaced, never changed, so holding it keeps every listener alive through the call: only which of
    // them were already removed has to be taken down first, on the stack for a usual number of listeners.
    const auto snapshot = listeners;
    if (!snapshot) return;
    constexpr size_t kOnStack = 16;
    if (snapshot->size() > kOnStack) {
      List copy = *snapshot;
      std::erase_if(copy, [](const auto& listener) { return listener->isRemoved; });
      for (const auto& listener : copy) Call(Cast(*listener), args...);
      return;
    }
    std::array<const Listener*, kOnStack> called;
    size_t count = 0;
    for (const auto& listener : *snapshot)
      if (!listener->isRemoved) called[count++] = &Cast(*listener);
    for (size_t i = 0; i < count; ++i) Call(*called[i], args...);
  }

private:
  struct Listener : detail::EventListener {
    Callback callback;
  };

  static const Listener& Cast(const detail::EventListener& listener) { return static_cast<const Listener&>(listener); }

  static void Call(const Listener& listener, Args&... args) {
    if (const auto pin = listener.owner.Pin(); listener.owner.IsAlive() && listener.callback)
      Contain("event listener", [&] { listener.callback(args...); });
  }

  Subscription Insert(Listener listener) {
    auto shared = std::make_shared<Listener>(std::move(listener));
    Add(shared);
    return Subscription(shared);
  }
};

extern template class Event<>;

}  // namespace Platform
