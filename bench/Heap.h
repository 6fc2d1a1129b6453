#pragma once

#include <cstddef>
#include <cstdint>

/// What this program holds on the heap, counted by its own operator new and delete, so that each benchmark can say
/// what it took whatever ran before it in the same process.
namespace Heap {

struct Figures {
  /// Bytes held now.
  std::size_t live = 0;
  /// The most bytes held at once since the last `ResetPeak`.
  std::size_t peak = 0;
  /// Allocations made since the program started.
  std::uint64_t allocations = 0;
};

Figures Now();
/// Starts the peak afresh from what is held now.
void ResetPeak();

inline double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace Heap
