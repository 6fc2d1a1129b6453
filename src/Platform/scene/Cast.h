#pragma once

#include <array>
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

/// What `dynamic_cast<T*>` gives for a component, without paying for it on every call.
template <class T>
T* CastTo(Component* component) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_base_of_v<Plain, Component>) {
    return component;
  } else {
    // The last answers for each wanted type are kept beside the table, per thread as the table is, in a few slots
    // picked by the final type, so that a walk over nodes that each hold a few kinds of component mostly hits.
    struct Memo {
      const std::type_info* from = nullptr;
      std::ptrdiff_t offset = kNotCastable;
    };
    static constinit thread_local std::array<Memo, 8> memos;
    const std::type_info* from = &typeid(*component);
    Memo& memo = memos[(reinterpret_cast<std::uintptr_t>(from) * 0x9E3779B97F4A7C15u) >> 61];
    if (memo.from != from) [[unlikely]]
      memo = {from, CastOffset(*component, typeid(Plain),
                               [](Component& source) -> void* { return dynamic_cast<Plain*>(&source); })};
    if (memo.offset == kNotCastable) return nullptr;
    return reinterpret_cast<Plain*>(reinterpret_cast<std::byte*>(component) + memo.offset);
  }
}

}  // namespace Platform::detail
