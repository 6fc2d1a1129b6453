/*
 * Replaces the global operator new and delete with versions that count what passes through them,
 * on top of malloc and free. Every form of new goes through one counting step and every form of
 * delete through one release step, which share three atomic counters. Both steps take a block's
 * size from malloc_usable_size, so what is added for a block is taken off again, and the figures
 * include the allocator's rounding up. Direct calls to malloc are not counted.
 */
#include "Heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so the counters are ready for allocations made by other files' static
// constructors.
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::uint64_t> allocations{0};

void* Counted(void* memory) {
  if (!memory) return nullptr;
  allocations.fetch_add(1, std::memory_order_relaxed);
  // fetch_add returns the total before this block, so the block's size is added again to get the
  // total with it.
  const std::size_t now =
      live.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed) + malloc_usable_size(memory);
  std::size_t highest = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads `highest`: with 300 against a peak of 200, a thread that stores 350
  // first ends the loop and 350 stays.
  while (now > highest && !peak.compare_exchange_weak(highest, now, std::memory_order_relaxed)) {
  }
  return memory;
}

// malloc may answer a size of 0 with null, which OrThrow would take for a failure.
void* Allocate(std::size_t size) { return Counted(std::malloc(size ? size : 1)); }

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds the size up to a multiple of the alignment: 20 bytes at 16 become 32, while 32 stay 32.
  return Counted(std::aligned_alloc(align, (size + align - 1) / align * align));
}

void Release(void* memory) noexcept {
  if (!memory) return;
  // The size has to be read before the block is freed.
  live.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
  std::free(memory);
}

void* OrThrow(void* memory) {
  if (!memory) throw std::bad_alloc();
  return memory;
}

}  // namespace

Heap::Figures Heap::Now() {
  return {live.load(std::memory_order_relaxed), peak.load(std::memory_order_relaxed),
          allocations.load(std::memory_order_relaxed)};
}

void Heap::ResetPeak() { peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed); }

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
// The size and alignment that some forms receive are not needed, as free takes blocks from both
// malloc and aligned_alloc.
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { Release(memory); }
