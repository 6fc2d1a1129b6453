#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "Platform/scene/Component.h"

namespace Platform::detail {

/// Marks a final type of component that is not a `T`, or holds a `T` more than once.
inline constexpr std::ptrdiff_t kNotCastable = PTRDIFF_MIN;

/// Where the `target` inside a component of this one's final type starts, relative to its `Component`, or
/// `kNotCastable`. Every final type lays out its bases the same way, so `cast` (a `dynamic_cast`) runs once for each
/// pair of types on each thread and its answer is remembered.
std::ptrdiff_t CastOffset(const Component& component, const std::type_info& target, void* (*cast)(Component&));

/// How many wanted types a class's record answers for. The last slot is never filled: every wanted type past the
/// others shares it and asks `CastOffset`.
inline constexpr std::uint32_t kCastSlots = 192;

/// What one class of component is, for each wanted type that has been looked up on one of its kind so far.
struct CastRecord {
  /// Not learnt yet.
  static constexpr std::int32_t kUnknown = 0;
  /// Not a wanted type. Anything else is the offset plus one: a component is aligned, so no offset is -1.
  static constexpr std::int32_t kNone = INT32_MIN;

  // Every thread learns the same answer, so a race only writes it twice.
  std::array<std::atomic<std::int32_t>, kCastSlots> offsets{};
};

/// The record of the components of class `T`.
template <class T>
constinit inline CastRecord castRecordOf{};

/// The next free slot of the records, once for each wanted type.
std::uint32_t TakeCastSlot();

template <class T>
std::uint32_t CastSlot() {
  static const std::uint32_t slot = TakeCastSlot();
  return slot;
}

/// Asks `CastOffset` and fills the slot of a known class with its answer, which it gives as the record holds it.
std::int32_t LearnCast(Component& component, CastRecord& record, std::uint32_t slot, const std::type_info& target,
                       void* (*cast)(Component&));

/// Stops the program: a record gave another answer than `dynamic_cast`.
[[noreturn]] void FailedCast(const Component& component, const std::type_info& target);

/// What `dynamic_cast<T*>` gives for a component, without paying for it on every call.
template <class T>
T* CastTo(Component* component) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_base_of_v<Plain, Component>) {
    return component;
  } else {
    const std::uint32_t slot = CastSlot<Plain>();
    CastRecord& record = *component->castRecord;
    std::int32_t known = record.offsets[slot].load(std::memory_order_relaxed);
    if (known == CastRecord::kUnknown) [[unlikely]]
      known = LearnCast(*component, record, slot, typeid(Plain),
                        [](Component& source) -> void* { return dynamic_cast<Plain*>(&source); });
    Plain* found = known == CastRecord::kNone
                       ? nullptr
                       : reinterpret_cast<Plain*>(reinterpret_cast<std::byte*>(component) + (known - 1));
#ifndef NDEBUG
    if (found != dynamic_cast<Plain*>(component)) FailedCast(*component, typeid(Plain));
#endif
    return found;
  }
}

}  // namespace Platform::detail
