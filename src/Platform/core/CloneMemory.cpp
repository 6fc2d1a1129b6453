#include "Platform/core/CloneMemory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define FERROW_POISONS_SLABS 1
#endif
#endif

namespace Platform::detail {
namespace {

constexpr std::size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
// A pool's piece is a few KB; a slab holds a few dozen, and a copy runs on into the next one. A slab's head is found by
// rounding an address in it down to this.
constexpr std::size_t kSlabBytes = std::size_t{64} << 10;
// Address space only: pages are the system's once they are first written.
constexpr std::size_t kRangeBytes = std::size_t{16} << 30;
// The range starts on a huge page, and the system is asked to back it with huge pages: the pieces of a level and their
// views, a few MB, then need a few dozen entries of the processor's address cache instead of a thousand 4 KB pages'.
// The slabs are handed out from the range's start and never given back, so this costs at most what the slabs span,
// rounded up to 2 MB.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

struct Slab {
  /// One for every object and anchor in it that is not gone, and one while a thread fills it.
  std::atomic<std::size_t> holds;
  Slab* nextFree;
};

constexpr std::size_t kSlabHead = (sizeof(Slab) + kAlign - 1) / kAlign * kAlign;
// Larger blocks are the heap's, so that every block in a slab starts in the slab's first 64 KB.
constexpr std::size_t kLargestInSlab = (kSlabBytes - kSlabHead) / 2;
// Copies lie with no gap between them. A pool's copies of one template are all one size, so a walk over one part of
// every piece goes at one stride, which the processor's prefetching follows; a gap after each copy spreads that part
// over more of the cache's sets, but made drawing slower by breaking the stride.

#ifdef FERROW_POISONS_SLABS
// A checked build keeps each block's size before it, so that a freed block can be poisoned whole.
constexpr std::size_t kPrefix = kAlign;
#else
constexpr std::size_t kPrefix = 0;
#endif

// What of the range the slabs use: its start is aligned to a huge page, so a little of the range's end is left over.
constexpr std::size_t kUsedBytes = kRangeBytes - kHugePageBytes;
// Where the range begins; it is one value, set once, so that a free on another thread meanwhile never sees half of
// it. Until then, and for good if the system gives no range, it lies above every address a program is given, so that
// no address seems to lie in it.
constexpr std::uintptr_t kNoRange = std::uintptr_t{1} << 63;
constinit std::atomic<std::uintptr_t> rangeBegin = kNoRange;

struct Slabs {
  std::mutex mutex;
  std::byte* next = nullptr;
  std::byte* end = nullptr;
  bool isReserved = false;
  Slab* free = nullptr;
  std::size_t live = 0;
  std::size_t mostLive = 0;
  /// Slabs that a thread is filling.
  std::atomic<std::size_t> filled = 0;
};

Slabs& TheSlabs() {
  // Never destroyed: objects may be freed during the process's last destructors.
  static Slabs* slabs = new Slabs;
  return *slabs;
}

void Hide([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef FERROW_POISONS_SLABS
  // A use of a freed object is reported although its slab is still there.
  __asan_poison_memory_region(memory, bytes);
#endif
}

void Show([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef FERROW_POISONS_SLABS
  __asan_unpoison_memory_region(memory, bytes);
#endif
}

Slab* NewSlab() {
  Slabs& slabs = TheSlabs();
  const std::lock_guard lock(slabs.mutex);
  Slab* slab = slabs.free;
  if (slab) {
    Show(slab, kSlabHead);
    slabs.free = slab->nextFree;
  } else {
    if (!slabs.isReserved) {
      slabs.isReserved = true;
      void* range =
          mmap(nullptr, kRangeBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (range != MAP_FAILED) {
        // Aligned to a huge page, and so to a slab, so that rounding down finds a slab's head.
        auto begin = (reinterpret_cast<std::uintptr_t>(range) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
        // Where the system has no huge pages, or keeps them for itself, the slabs are plain pages as before.
        static_cast<void>(madvise(reinterpret_cast<void*>(begin), kUsedBytes, MADV_HUGEPAGE));
        slabs.next = reinterpret_cast<std::byte*>(begin);
        slabs.end = slabs.next + kUsedBytes;
        rangeBegin.store(begin, std::memory_order_relaxed);
      }
    }
    if (static_cast<std::size_t>(slabs.end - slabs.next) < kSlabBytes) return nullptr;
    slab = reinterpret_cast<Slab*>(std::exchange(slabs.next, slabs.next + kSlabBytes));
#ifdef FERROW_POISONS_SLABS
    // What the objects in it point at is still reachable.
    __lsan_register_root_region(slab, kSlabBytes);
#endif
  }
  new (slab) Slab{.holds = 1, .nextFree = nullptr};
  slabs.mostLive = std::max(slabs.mostLive, ++slabs.live);
  Hide(reinterpret_cast<std::byte*>(slab) + kSlabHead, kSlabBytes - kSlabHead);
  return slab;
}

void Let(Slab* slab) noexcept {
  if (slab->holds.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  Slabs& slabs = TheSlabs();
  const std::lock_guard lock(slabs.mutex);
  slab->nextFree = slabs.free;
  slabs.free = slab;
  --slabs.live;
  Hide(reinterpret_cast<std::byte*>(slab) + sizeof(Slab), kSlabBytes - sizeof(Slab));
}

// Plain data, so that it can still be used while the thread's other locals are destroyed.
struct Filling {
  Slab* slab;
  std::byte* next;
  std::byte* end;
  int depth;
  bool isClosed;
};

thread_local constinit Filling filling{};

void EndFilling(Filling& at) {
  if (Slab* slab = std::exchange(at.slab, nullptr)) {
    TheSlabs().filled.fetch_sub(1, std::memory_order_relaxed);
    Let(slab);
  }
  at.next = at.end = nullptr;
}

/// Lets go of the thread's slab when the thread ends; a copy made after that takes its memory from the heap.
struct Closer {
  Closer() = default;
  Closer(const Closer&) = delete;
  ~Closer() {
    EndFilling(filling);
    filling.isClosed = true;
  }
};

thread_local Closer closer;

void* FromSlab(Filling& at, std::size_t size) {
  const std::size_t bytes = kPrefix + (size + kAlign - 1) / kAlign * kAlign;
  if (static_cast<std::size_t>(at.end - at.next) < bytes) {
    EndFilling(at);
    Slab* slab = NewSlab();
    if (!slab) return ::operator new(size);
    TheSlabs().filled.fetch_add(1, std::memory_order_relaxed);
    at.slab = slab;
    at.next = reinterpret_cast<std::byte*>(slab) + kSlabHead;
    at.end = reinterpret_cast<std::byte*>(slab) + kSlabBytes;
    // The first slab of a thread has `closer` let go of its last one when the thread ends.
    static_cast<void>(&closer);
  }
  std::byte* memory = std::exchange(at.next, at.next + bytes);
  at.slab->holds.fetch_add(1, std::memory_order_relaxed);
  Show(memory, bytes);
#ifdef FERROW_POISONS_SLABS
  *reinterpret_cast<std::size_t*>(memory) = bytes;
#endif
  return memory + kPrefix;
}

}  // namespace

void* TakeObjectMemory(std::size_t size) {
  Filling& at = filling;
  if (at.depth > 0 && !at.isClosed && size <= kLargestInSlab) return FromSlab(at, size);
  return ::operator new(size);
}

void GiveObjectMemory(void* memory) noexcept {
  const auto address = reinterpret_cast<std::uintptr_t>(memory);
  if (address - rangeBegin.load(std::memory_order_relaxed) >= kUsedBytes) return ::operator delete(memory);
#ifdef FERROW_POISONS_SLABS
  auto* block = static_cast<std::byte*>(memory) - kPrefix;
  Hide(block, *reinterpret_cast<std::size_t*>(block));
#endif
  Let(reinterpret_cast<Slab*>(address & ~(kSlabBytes - 1)));
}

CloneMemory::CloneMemory() { ++filling.depth; }

CloneMemory::~CloneMemory() { --filling.depth; }

CloneMemory::Figures CloneMemory::Now() {
  Slabs& slabs = TheSlabs();
  const std::lock_guard lock(slabs.mutex);
  const std::uintptr_t begin = rangeBegin.load(std::memory_order_relaxed);
  // Every slab ever taken holds a count; those on the free list hold none.
  std::size_t holds = 0;
  if (begin != kNoRange)
    for (std::byte* at = reinterpret_cast<std::byte*>(begin); at < slabs.next; at += kSlabBytes)
      holds += reinterpret_cast<const Slab*>(at)->holds.load(std::memory_order_relaxed);
  return {.slabs = slabs.live,
          .blocks = holds - slabs.filled.load(std::memory_order_relaxed),
          .mostSlabs = slabs.mostLive,
          .bytes = slabs.live * kSlabBytes,
          .spanned = begin == kNoRange ? 0 : reinterpret_cast<std::uintptr_t>(slabs.next) - begin};
}

void CloneMemory::EndSlab() { EndFilling(filling); }

}  // namespace Platform::detail
