#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "Platform/core/Wait.h"

namespace Platform {

/// An allocator on the blocks that each thread keeps for routines (`detail::TakeBlock`), for small objects that are
/// made and dropped by the hundred in a frame, such as the states of tweens: `std::allocate_shared` takes the object
/// and its counts in one block, which a later one of the same size takes again instead of asking the heap.
template <class T>
struct KeptBlocks {
  using value_type = T;

  KeptBlocks() = default;
  template <class U>
  KeptBlocks(const KeptBlocks<U>&) noexcept {}

  T* allocate(std::size_t count) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return static_cast<T*>(detail::TakeBlock(count * sizeof(T)));
  }
  void deallocate(T* object, std::size_t count) noexcept { detail::GiveBlock(object, count * sizeof(T)); }

  template <class U>
  bool operator==(const KeptBlocks<U>&) const noexcept {
    return true;
  }
};

/// `std::make_shared` on the kept blocks.
template <class T, class... Args>
std::shared_ptr<T> MakeSharedKept(Args&&... args) {
  return std::allocate_shared<T>(KeptBlocks<T>(), std::forward<Args>(args)...);
}

}  // namespace Platform
