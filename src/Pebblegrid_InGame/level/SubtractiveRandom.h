#pragma once

#include <array>
#include <cstdint>

namespace Pebblegrid {

/// Knuth's subtractive generator. A level replays from its seed only while every draw here stays exactly as it is, and
/// that includes the sample that an empty range uses up.
class SubtractiveRandom {
public:
  explicit SubtractiveRandom(std::int32_t seed);

  /// From 0 up to but not including the largest 32-bit integer.
  int Next();
  /// From 0 up to but not including `max`. Throws `std::out_of_range` for a negative one.
  int Next(int max);
  /// From `min` up to but not including `max`; `min` when they are equal. Throws `std::out_of_range` when reversed.
  int Next(int min, int max);
  /// From 0 up to but not including 1.
  double NextDouble();

private:
  /// For a range that one sample cannot cover.
  double NextWideDouble();

  /// Entry 0 is not used.
  std::array<std::int32_t, 56> table{};
  int inext = 0;
  int inextp = 21;
};

namespace RandomExtensions {

/// Shuffles in place, from the end, with one draw for every item but the first.
template <class List>
void Shuffle(SubtractiveRandom& random, List& list) {
  for (int n = static_cast<int>(list.size()); n > 1; --n) {
    const int k = random.Next(n);
    std::swap(list[k], list[n - 1]);
  }
}

}  // namespace RandomExtensions
}  // namespace Pebblegrid
