#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Platform {

class Object;
class Component;
class Node;

namespace detail {

/// The memory of an object or an anchor: beside the rest of a copied subtree while one is made (`CloneMemory`), else
/// from the heap.
void* TakeObjectMemory(std::size_t size);
void GiveObjectMemory(void* memory) noexcept;

/// What the handles to one object share. It outlives the object until the last handle lets go.
struct Anchor {
  static void* operator new(std::size_t size) { return TakeObjectMemory(size); }
  static void operator delete(void* memory) noexcept { GiveObjectMemory(memory); }

  Object* object = nullptr;
  /// While the object is being cloned: the anchor of its copy. Handles copied meanwhile go there instead.
  Anchor* twin = nullptr;
  std::uint32_t holders = 0;
};

class AnchorPtr {
public:
  AnchorPtr() = default;
  explicit AnchorPtr(Anchor* target) : anchor(target) {
    if (anchor) ++anchor->holders;
  }
  AnchorPtr(const AnchorPtr& other)
      : AnchorPtr(other.anchor && other.anchor->twin ? other.anchor->twin : other.anchor) {}
  AnchorPtr(AnchorPtr&& other) noexcept : anchor(std::exchange(other.anchor, nullptr)) {}
  AnchorPtr& operator=(AnchorPtr other) noexcept {
    std::swap(anchor, other.anchor);
    return *this;
  }
  ~AnchorPtr() {
    if (anchor && --anchor->holders == 0) delete anchor;
  }

  Anchor* anchor = nullptr;
};

[[noreturn]] void ThrowEmptyHandle(const std::type_info& pointerType);

/// What a `Lease` of a `T` compares: the object's count of uses (`Object::LeaseUse`). Node.h says it for a known
/// component, inline, since the leases of pieces are asked thousands of times a frame.
template <class T, bool = std::is_base_of_v<Component, std::remove_cv_t<T>>>
struct LeaseUses;

}  // namespace detail

/// The base of everything that `Ref` and `Lease` can point at: nodes, components, and any plain object that wants it.
class Object {
public:
  Object();
  /// A copy is a new object; handles to the original stay with the original.
  Object(const Object& original);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  static void* operator new(std::size_t size) { return detail::TakeObjectMemory(size); }
  static void operator delete(void* memory) noexcept { detail::GiveObjectMemory(memory); }

private:
  template <class T>
  friend class Ref;
  template <class T>
  friend class Lease;
  template <class, bool>
  friend struct detail::LeaseUses;
  friend class Node;
  friend class Component;
  friend class Lifetime;

  /// The count of uses that a `Lease` of this object compares: most components' is their node's, so that a pool handing
  /// a subtree on counts up its nodes alone and never reaches their components; and a node below one that a pool hands
  /// on whole counts that one's (`Node::KeepLeasesBelow`).
  std::uint32_t LeaseUse() const { return followsNode ? FollowedUse(*this) : use; }
  /// Defined beside `Component`, which alone knows its node.
  static std::uint32_t FollowedUse(const Object& object);

  /// The counts wrap at this many bits; a lease would have to outlive that many hand-overs to be mistaken.
  static constexpr int kUseBits = 30;
  static constexpr std::uint32_t kUseMask = (1u << kUseBits) - 1;

  detail::AnchorPtr self;
  /// Goes up whenever the node changes hands in a pool. It lies in the object, beside `self`, so a pool's walk over a
  /// subtree at each take and return touches only the nodes and not their handles' anchors too. A component's goes up
  /// with its node's only where it keeps a count of its own (`Component::KeepOwnLeaseCount`). Where `followsNode` is
  /// set on a node, it is what the node's count adds to the count it follows.
  std::uint32_t use : kUseBits = 0;
  /// Set by `Component` for its own unless it keeps a count of its own: what its leases count is its node's. Set on a
  /// node while it lies below one that keeps the leases of what is below it.
  std::uint32_t followsNode : 1 = 0;
  std::uint32_t isNode : 1 = 0;
};

/// A weak handle that reads as empty once its object is destroyed. Keep one wherever a pointer would outlive the
/// current call. It converts to and from `T*`. Going through an empty one throws, so the fault ends one step of the
/// frame with a logged error instead of the program.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : target(object ? static_cast<const Object*>(object)->self.anchor : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return target.anchor ? static_cast<T*>(target.anchor->object) : nullptr; }
  /// Whether it names `object`, which must be alive. Read from the object alone, without reaching the anchor that the
  /// handles share: a pool that finds its record of a live object by the object's address asks this of thousands of
  /// cold objects in a frame.
  bool Names(const T& object) const {
    return target.anchor && target.anchor == static_cast<const Object&>(object).self.anchor;
  }
  operator T*() const { return Get(); }
  T* operator->() const {
    T* object = Get();
    if (!object) [[unlikely]]
      detail::ThrowEmptyHandle(typeid(T*));
    return object;
  }
  T& operator*() const { return *operator->(); }

private:
  detail::AnchorPtr target;
};

/// A `Ref` to one use of a pooled object: it also goes empty when the object returns to its pool, so a late callback
/// never reaches the object's next user. A lease of a component ends with its node's use.
template <class T>
class Lease {
public:
  Lease() = default;
  Lease(std::nullptr_t) {}
  Lease(T* object) : ref(object), use(object ? UseOf(object) : 0) {}
  Lease(T& object) : Lease(&object) {}
  template <std::derived_from<T> U>
  Lease(const Ref<U>& other) : Lease(other.Get()) {}

  T* Get() const {
    T* object = ref;
    return object && UseOf(object) == use ? object : nullptr;
  }
  operator T*() const { return Get(); }
  T* operator->() const {
    T* object = Get();
    if (!object) [[unlikely]]
      detail::ThrowEmptyHandle(typeid(T*));
    return object;
  }
  T& operator*() const { return *operator->(); }

private:
  static std::uint32_t UseOf(const T* object) { return detail::LeaseUses<T>::Of(*object); }

  Ref<T> ref;
  std::uint32_t use = 0;
};

template <class T>
struct detail::LeaseUses<T, false> {
  static std::uint32_t Of(const Object& object) {
    // Only a plain `Object` may be a component.
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Node>)
      return static_cast<const T&>(object).LeaseCount();
    else
      return object.LeaseUse();
  }
};

/// A type that lives in a `std::shared_ptr` and knows it.
template <class T>
concept SharedOwned = requires(T& object) { object.weak_from_this(); };

/// Whom a listener, tween or callback works for; once that owner is gone, so is the work. An owner is an `Object`, a
/// `Lease` of one, or anything held in a `std::shared_ptr`. The default one lasts for ever.
class Lifetime {
public:
  Lifetime() = default;
  Lifetime(const Object* owner) : kind(Kind::Object), target(owner ? owner->self.anchor : nullptr) {}
  template <class T>
  Lifetime(const Ref<T>& owner) : Lifetime(static_cast<const Object*>(owner.Get())) {}
  template <class T>
  Lifetime(const Lease<T>& owner) : Lifetime(static_cast<const Object*>(owner.Get())) {
    kind = Kind::Lease;
    use = target.anchor ? target.anchor->object->LeaseUse() : 0;
  }
  template <class T>
  Lifetime(const std::shared_ptr<T>& owner) : kind(Kind::Shared), shared(owner) {}
  template <SharedOwned T>
    requires(!std::derived_from<T, Object>)
  Lifetime(T* owner) : kind(Kind::Shared), shared(owner->weak_from_this()) {}

  bool IsAlive() const {
    switch (kind) {
      case Kind::Forever: return true;
      case Kind::Object: return target.anchor && target.anchor->object;
      case Kind::Lease: return target.anchor && target.anchor->object && target.anchor->object->LeaseUse() == use;
      case Kind::Shared: return !shared.expired();
    }
    return false;
  }
  bool IsSameOwner(const Lifetime& other) const {
    if (kind == Kind::Shared && other.kind == Kind::Shared)
      return !shared.owner_before(other.shared) && !other.shared.owner_before(shared);
    return target.anchor && target.anchor == other.target.anchor;
  }
  /// Keeps a shared owner alive while the result is held; empty for other owners.
  std::shared_ptr<const void> Pin() const { return shared.lock(); }
  /// Whether the owner lives in a `std::shared_ptr`, the only kind that `Pin` holds: an object is not destroyed
  /// before the end of its frame, so a call made while it is alive finishes before it goes.
  bool IsShared() const { return kind == Kind::Shared; }

private:
  enum class Kind : std::uint8_t { Forever, Object, Lease, Shared };

  Kind kind = Kind::Forever;
  std::uint32_t use = 0;
  detail::AnchorPtr target;
  std::weak_ptr<const void> shared;
};

/// Wraps a callback so that it does nothing once `owner` is gone: `Guarded(Lease(this), [this] { Refresh(); })`.
template <class Callback>
auto Guarded(Lifetime owner, Callback callback) {
  return [owner = std::move(owner), callback = std::move(callback)]<class... Args>(Args&&... args) mutable
    requires std::invocable<Callback&, Args...>
  {
    if (const auto pin = owner.Pin(); owner.IsAlive()) callback(std::forward<Args>(args)...);
  };
}

}  // namespace Platform
