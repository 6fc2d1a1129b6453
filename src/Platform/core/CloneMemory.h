#pragma once

#include <cstddef>

namespace Platform::detail {

/// Where `Object` and `Anchor` take and give back their memory.
void* TakeObjectMemory(std::size_t size);
void GiveObjectMemory(void* memory) noexcept;

/// While one of these lives on a thread, the objects and anchors made on that thread are laid one after another in
/// 64 KB slabs of their own instead of each in a block of the heap, so that a copied subtree's nodes, components and
/// anchors are neighbours in memory whatever the heap looked like before. The slabs lie in one range of address
/// space, so a freed block is known to be a slab's by its address alone, and nothing outside them carries any mark.
/// A slab is free for the next copies once every object and anchor in it is gone, on whichever thread that happens;
/// until then, what was freed in it stays unused. Scopes nest.
class CloneMemory {
public:
  CloneMemory();
  CloneMemory(const CloneMemory&) = delete;
  CloneMemory& operator=(const CloneMemory&) = delete;
  ~CloneMemory();

  /// What the slabs hold now, over every thread.
  struct Figures {
    std::size_t slabs = 0;
    /// The objects and anchors in them that are not gone yet.
    std::size_t blocks = 0;
    /// The most there were at once so far.
    std::size_t mostSlabs = 0;
    /// The bytes of the slabs there are now.
    std::size_t bytes = 0;
    /// The address space the slabs have taken so far: what the most that were ever there at once spanned.
    std::size_t spanned = 0;
  };
  static Figures Now();
  /// Lets go of the slab this thread is filling, so that it goes as soon as its last object does.
  static void EndSlab();
};

}  // namespace Platform::detail
