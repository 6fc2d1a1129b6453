/*
 * Produces the repeatable number sequence that a seed stands for. The constructor fills a 55-entry
 * table and stirs it, and each draw then subtracts two entries and writes the result back, so
 * every draw changes later ones. The other overloads and the doubles are all built on the plain
 * `Next`, which makes the number and order of its calls part of the sequence.
 */
#include "Pebblegrid_InGame/level/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Pebblegrid {
namespace {

constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeedBase = 161803398;
constexpr int kStateSize = 55;

/// Subtracts as 32-bit hardware does. Seeding overflows for most seeds, and the wrapped values are part of the
/// sequence.
std::int32_t WrappingDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t LiftNegative(std::int32_t value) { return value < 0 ? value + kModulus : value; }

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
  // The lowest 32-bit integer has no positive counterpart, so `std::abs` could not represent the
  // result.
  const std::int32_t magnitude = seed == std::numeric_limits<std::int32_t>::min() ? kModulus : std::abs(seed);
  std::int32_t previous = kSeedBase - magnitude;
  std::int32_t current = 1;
  table[kStateSize] = previous;
  for (int i = 1; i < kStateSize; ++i) {
    // Since 21 and 55 share no factor, i from 1 to 54 reaches each of the entries 1 to 54 once:
    // 21, 42, 8, 29 and so on. Entry 55 is already set.
    const int scattered = 21 * i % kStateSize;
    table[scattered] = current;
    current = LiftNegative(WrappingDifference(previous, current));
    previous = table[scattered];
  }
  for (int round = 0; round < 4; ++round)
    for (int i = 1; i <= kStateSize; ++i)
      table[i] = LiftNegative(WrappingDifference(table[i], table[1 + (i + 30) % kStateSize]));
}

int SubtractiveRandom::Next() {
  // The indices run from 1 to 55 and then wrap to 1. The first draw uses entries 1 and 22.
  inext = inext % kStateSize + 1;
  inextp = inextp % kStateSize + 1;
  const std::int32_t difference = WrappingDifference(table[inext], table[inextp]);
  // The top value is lowered by one, because `NextDouble` would otherwise return 1.
  return table[inext] = difference == kModulus ? kModulus - 1 : LiftNegative(difference);
}

int SubtractiveRandom::Next(int max) { return Next(0, max); }

int SubtractiveRandom::Next(int min, int max) {
  if (min > max) throw std::out_of_range("a random range ends before it begins");
  // Taken in 64 bits, since the distance between two 32-bit ends can overflow 32.
  const std::int64_t range = std::int64_t{max} - min;
  const double sample = range <= kModulus ? NextDouble() : NextWideDouble();
  return static_cast<int>(static_cast<std::int64_t>(sample * static_cast<double>(range)) + min);
}

double SubtractiveRandom::NextDouble() { return Next() * (1.0 / kModulus); }

double SubtractiveRandom::NextWideDouble() {
  const double magnitude = Next();
  const bool isNegative = Next() % 2 == 0;
  // Shifts the signed sample to start at 0. The largest gives 4294967292 / 4294967293, still below
  // 1.
  return ((isNegative ? -magnitude : magnitude) + (kModulus - 1.0)) / (2.0 * kModulus - 1);
}

}  // namespace Pebblegrid
