#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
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

  bool IsRemoved() const { return removedAt != 0; }
  /// Whether it was still listening when the clock read `time`: a raise on a copy calls those, even if one of them
  /// is removed during the call. The clock has 32 bits and wraps: a removal counts as one after `time` when its time
  /// lies between `time` and now. A listener removed before the call could be taken for one removed during it only if
  /// a whole turn of the clock, four billion removals, lay between its removal and one made during the call.
  bool WasListeningAt(std::uint32_t time) const {
    return removedAt == 0 ||
           static_cast<std::uint32_t>(removedAt - time - 1) < static_cast<std::uint32_t>(Now() - time);
  }
  void MarkRemoved() {
    if (removedAt != 0) return;
    std::uint32_t time = 0;
    while (time == 0) time = removals.fetch_add(1, std::memory_order_relaxed) + 1;
    removedAt = time;
  }
  /// How many listeners of any event were removed so far, wrapping: the time on which removals are told apart from
  /// calls.
  static std::uint32_t Now() { return removals.load(std::memory_order_relaxed); }

  // What a call reads comes first.
  /// When it was removed (`removals` just after, never 0), or 0 while it listens.
  std::uint32_t removedAt = 0;
  /// Whether it reaches its owner through a handle, which a clone can redirect, rather than a captured pointer.
  bool isCloneable = false;
  Lifetime owner;
  MethodKey method{};

private:
  static inline std::atomic<std::uint32_t> removals = 0;
};

/// A list of listeners that is replaced, never changed: a call holds the list it began with, so that listeners added
/// during it wait for the next call and the event may go during its own call. Events live on the main thread, so the
/// holds are counted without atomics: a raise pays two plain writes for its hold.
class EventListeners {
public:
  using Items = std::vector<std::shared_ptr<EventListener>>;

  explicit EventListeners(Items items) : items(std::move(items)) {}
  EventListeners(const EventListeners&) = delete;
  EventListeners& operator=(const EventListeners&) = delete;

  void Hold() { ++holders; }
  void LetGo() {
    if (--holders == 0) delete this;
  }

  const Items items;

private:
  ~EventListeners() = default;

  /// The event's own hold and those of the calls under way.
  std::uint32_t holders = 1;
};

/// The part of an event that does not depend on its arguments.
class EventBase {
public:
  EventBase() = default;
  EventBase(EventBase&& other) noexcept : listeners(std::exchange(other.listeners, nullptr)) {}
  EventBase& operator=(EventBase&& other) noexcept {
    if (this != &other) Replace(std::exchange(other.listeners, nullptr));
    return *this;
  }
  ~EventBase() { Replace(nullptr); }

  /// Removes every listener of this owner.
  void Unsubscribe(const Lifetime& owner);
  template <class Owner, class Class, class Method>
  void Unsubscribe(Owner* owner, Method Class::* method) {
    Remove(Lifetime(owner), EventListener::KeyOf(method));
  }
  void Clear();
  bool HasListeners() const;

protected:
  using List = EventListeners::Items;

  void Add(std::shared_ptr<EventListener> listener);
  void Remove(const Lifetime& owner, const EventListener::MethodKey& method);
  /// Lets go of a list in which no one listens any more.
  void DropIfAllRemoved();
  /// Takes `next` (or nothing) as the list and lets go of the event's hold on the one before.
  void Replace(EventListeners* next) {
    if (EventListeners* last = std::exchange(listeners, next)) last->LetGo();
  }

  /// Empty while no one listens, so that a raise nobody hears costs one test.
  EventListeners* listeners = nullptr;
};

}  // namespace detail

/// Removes one listener from its event. Dropping it leaves the listener in place.
class Subscription {
public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::EventListener> listener) : listener(std::move(listener)) {}

  void Cancel() const {
    if (const auto live = listener.lock()) live->MarkRemoved();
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
    for (const auto& listener : other.listeners->items)
      if (listener->isCloneable && !listener->IsRemoved())
        copies.push_back(std::make_shared<Listener>(Cast(*listener)));
    if (!copies.empty()) listeners = new detail::EventListeners(std::move(copies));
  }
  Event(Event&&) = default;
  Event& operator=(Event&&) = default;

  /// For a listener that lives as long as the event does.
  Subscription Subscribe(Callback callback) { return Subscribe(Lifetime(), std::move(callback)); }
  Subscription Subscribe(Lifetime owner, Callback callback) {
    return Insert({{.owner = std::move(owner)}, std::move(callback)});
  }
  template <class Owner, class Class, class Method>
  Subscription Subscribe(Owner* owner, Method Class::* method) {
    constexpr bool kIsObject = std::derived_from<Owner, Object>;
    const std::conditional_t<kIsObject, Ref<Owner>, Owner*> target = owner;
    return Insert({{.isCloneable = kIsObject, .owner = Lifetime(owner), .method = Listener::KeyOf(method)},
                   [target, method](Args... args) { ((*target).*method)(args...); }});
  }

  /// A listener removed during the call is not called any more.
  void Raise(Args... args) const {
    if (listeners) CallAll<false>(*listeners, args...);
  }

  /// Calls everyone who was subscribed when the call began, even if an earlier listener removes them.
  void RaiseOnCopy(Args... args) const {
    if (listeners) CallAll<true>(*listeners, args...);
  }

private:
  struct Listener : detail::EventListener {
    Callback callback;
  };

  static const Listener& Cast(const detail::EventListener& listener) { return static_cast<const Listener&>(listener); }

  /// Holding the list keeps every listener alive through the call, and a listener removed during it bears a later
  /// time than the call's start: one walk tells whom to call.
  template <bool kOnCopy>
  [[gnu::noinline]] static void CallAll(detail::EventListeners& list, Args&... args) {
    list.Hold();
    const std::uint32_t begun = kOnCopy ? detail::EventListener::Now() : 0;
    for (const auto& listener : list.items)
      if (kOnCopy ? listener->WasListeningAt(begun) : !listener->IsRemoved()) Call(Cast(*listener), args...);
    list.LetGo();
  }

  [[gnu::always_inline]] static void Call(const Listener& listener, Args&... args) {
    if (!listener.callback) return;
    // Only a shared owner is held through the call; taking hold of the others would cost every call for nothing.
    if (!listener.owner.IsShared()) {
      if (listener.owner.IsAlive()) Contain("event listener", [&] { listener.callback(args...); });
    } else if (const auto pin = listener.owner.Pin()) {
      Contain("event listener", [&] { listener.callback(args...); });
    }
  }

  Subscription Insert(Listener listener) {
    auto shared = std::make_shared<Listener>(std::move(listener));
    Add(shared);
    return Subscription(shared);
  }
};

extern template class Event<>;

}  // namespace Platform
