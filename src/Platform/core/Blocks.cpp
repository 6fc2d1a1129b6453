#include <algorithm>
#include <array>
#include <new>

#include "Platform/core/Wait.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define FERROW_POISONS_KEPT_BLOCKS 1
#endif
#endif

namespace Platform::detail {
namespace {

// Sizes go up by 32 bytes to 1 KB; larger frames are rare and go to the heap.
constexpr std::size_t kStep = 32;
constexpr std::size_t kSizes = 32;
constexpr std::size_t kCacheLine = 64;
// A blast's frame runs a few thousand routines at once; past this a thread gives blocks back to the heap.
constexpr std::size_t kMostKeptBytes = std::size_t{4} << 20;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that it can still be used while the thread's other locals are destroyed (a frame may end then).
struct Shelves {
  std::array<FreeBlock*, kSizes> free;
  std::size_t kept;
  std::size_t mostKept;
  bool isClosed;
};

thread_local constinit Shelves shelves{};

void Hide([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#ifdef FERROW_POISONS_KEPT_BLOCKS
  // A use of a freed frame is reported although its block was not handed back to the heap.
  __asan_poison_memory_region(block, bytes);
#endif
}

void Show([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#ifdef FERROW_POISONS_KEPT_BLOCKS
  __asan_unpoison_memory_region(block, bytes);
#endif
}

void Empty(Shelves& kept) {
  for (std::size_t index = 0; index < kSizes; ++index)
    while (FreeBlock* block = kept.free[index]) {
      Show(block, (index + 1) * kStep);
      kept.free[index] = block->next;
      ::operator delete(block);
    }
  kept.kept = 0;
}

/// Hands the thread's blocks back to the heap when it ends; after that, blocks go straight to the heap.
struct Closer {
  Closer() = default;
  Closer(const Closer&) = delete;
  ~Closer() {
    Empty(shelves);
    shelves.isClosed = true;
  }
};

thread_local Closer closer;

}  // namespace

void* TakeBlock(std::size_t size) {
  if (size == 0 || size > kSizes * kStep) return ::operator new(size);
  const std::size_t index = (size - 1) / kStep;
  Shelves& kept = shelves;
  if (FreeBlock* block = kept.free[index]) {
    Show(block, (index + 1) * kStep);
    FreeBlock* const next = block->next;
    kept.free[index] = next;
    kept.kept -= (index + 1) * kStep;
    // A blast starts hundreds of routines one after another, and a shelf's blocks lie in memory gone cold since they
    // were given back: the next one's first lines, which its taker writes at once, are asked for now, so that they
    // arrive while this block is in use.
    if (next) {
      __builtin_prefetch(next, 1);
      if ((index + 1) * kStep > kCacheLine) __builtin_prefetch(reinterpret_cast<const char*>(next) + kCacheLine, 1);
    }
    return block;
  }
  // The first use of `closer` on a thread has it empty the lists when the thread ends.
  if (!kept.isClosed) static_cast<void>(&closer);
  return ::operator new((index + 1) * kStep);
}

void GiveBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0 || size > kSizes * kStep) return ::operator delete(block);
  const std::size_t index = (size - 1) / kStep;
  const std::size_t bytes = (index + 1) * kStep;
  Shelves& kept = shelves;
  // A block is only memory: whichever thread made it, the one that frees it may keep it.
  if (kept.isClosed || kept.kept + bytes > kMostKeptBytes) return ::operator delete(block);
  auto* shelved = static_cast<FreeBlock*>(block);
  shelved->next = kept.free[index];
  kept.free[index] = shelved;
  kept.kept += bytes;
  kept.mostKept = std::max(kept.mostKept, kept.kept);
  Hide(block, bytes);
}

BlockCounts CountBlocks() { return {.kept = shelves.kept, .mostKept = shelves.mostKept}; }

}  // namespace Platform::detail
