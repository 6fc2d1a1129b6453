#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/core/Object.h"

/// The handlers of one of the player data's notices (a change, the one-second tick, going to the background): plain
/// functions, or methods of objects, which are dropped once their object is gone.
///
/// A handler added twice runs twice, and removing it takes away its last addition; removing one that is not there does
/// nothing. A handler added during a call waits for the next one. A handler that throws is logged as an error, and the
/// others still run: one faulty screen must not stop lives from refilling.
class HandlerList {
public:
  using Function = void (*)();

  void Add(Function function) { Insert({.key = KeyOf(function), .call = function}); }
  void Remove(Function function) { Erase(nullptr, KeyOf(function)); }

  template <std::derived_from<Platform::Object> Owner, class Class>
    requires std::derived_from<Owner, Class>
  void Add(Owner* owner, void (Class::*method)()) {
    const Platform::Ref<Owner> target = owner;
    Insert({.owner = Platform::Lifetime(owner), .address = owner, .key = KeyOf(method), .call = [target, method] {
              ((*target).*method)();
            }});
  }
  template <std::derived_from<Platform::Object> Owner, class Class>
    requires std::derived_from<Owner, Class>
  void Remove(Owner* owner, void (Class::*method)()) {
    Erase(owner, KeyOf(method));
  }

  /// Calls every handler in the order they were added; `notice` names them in the log.
  void Raise(std::string_view notice) const;

private:
  using Key = std::array<std::byte, 2 * sizeof(void*)>;

  struct Handler {
    Platform::Lifetime owner;
    /// Tells the handlers of one method on different objects apart; never followed.
    const void* address = nullptr;
    Key key{};
    std::function<void()> call;
    bool isRemoved = false;
  };
  using List = std::vector<std::shared_ptr<Handler>>;

  template <class Pointer>
  static Key KeyOf(Pointer pointer) {
    static_assert(sizeof pointer <= sizeof(Key));
    Key key{};
    std::memcpy(key.data(), &pointer, sizeof pointer);
    return key;
  }

  void Insert(Handler handler);
  void Erase(const void* address, const Key& key);

  /// Replaced, never changed, so that a call in progress keeps the list that it began with.
  std::shared_ptr<const List> handlers;
};
