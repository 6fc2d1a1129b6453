/*
 * Keeps the generators behind all the seeded draws of `LWRandom`. One seed generator supplies the
 * seeds of the global streams and of each generator that `GetRandom` hands out, so a single level
 * seed fixes them all. The draw functions are thin layers over `GetGlobalRandom`, and each draw
 * advances the shared stream.
 */
#include "Pebblegrid_InGame/level/LWRandom.h"

#include <ctime>

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"

namespace Pebblegrid::LWRandom {
namespace {

// `seedGenerator` must stay declared first, because members are initialised in that order and
// `globalRandoms` draws from it.
struct Streams {
  /// Draws made before the first level follow the clock.
  SubtractiveRandom seedGenerator{static_cast<std::int32_t>(std::time(nullptr))};
  /// Indexed by `GlobalRandomType`.
  std::array<SubtractiveRandom, static_cast<size_t>(GlobalRandomType::MAX)> globalRandoms{
      SubtractiveRandom(seedGenerator.Next()), SubtractiveRandom(seedGenerator.Next())};
};

ProcessState<Streams> streams;

constexpr GlobalRandomType kUniversal = GlobalRandomType::Universal;

}  // namespace

// The order matters: the fresh seed generator gives its first number to `Universal` and its second
// to `AutoTest`, so reordering the enum would change what a seed produces.
void ResetAllGlobalRandoms(int seed) {
  ResetRandomSeedGenerator(seed);
  for (SubtractiveRandom& stream : streams->globalRandoms) stream = GetRandom();
}

void ResetRandomSeedGenerator(int seed) { streams->seedGenerator = SubtractiveRandom(seed); }

SubtractiveRandom GetRandom() { return SubtractiveRandom(streams->seedGenerator.Next()); }

// Returns a reference because a draw from a copy would not advance the stream. `MAX` is no stream
// and makes `at` throw.
SubtractiveRandom& GetGlobalRandom(GlobalRandomType type) {
  return streams->globalRandoms.at(static_cast<size_t>(type));
}

int GetGlobalRandomValue(GlobalRandomType type) { return GetGlobalRandom(type).Next(); }

int GetGlobalRandomValue(GlobalRandomType type, int max) { return GetGlobalRandom(type).Next(max); }

int GetGlobalRandomValue(GlobalRandomType type, int min, int max) { return GetGlobalRandom(type).Next(min, max); }

// The two float draws round at different steps, so neither can be written in terms of the other.
float GetGlobalRandomValue(GlobalRandomType type, float max) {
  return static_cast<float>(GetGlobalRandom(type).NextDouble()) * max;
}

float GetGlobalRandomValue(GlobalRandomType type, float min, float max) {
  // Scales in double precision and rounds before adding `min`, whereas the overload above rounds
  // before scaling.
  return static_cast<float>(GetGlobalRandom(type).NextDouble() * (max - min)) + min;
}

int GetUniversalRandomValue() { return GetGlobalRandomValue(kUniversal); }
int GetUniversalRandomValue(int max) { return GetGlobalRandomValue(kUniversal, max); }
int GetUniversalRandomValue(int min, int max) { return GetGlobalRandomValue(kUniversal, min, max); }
float GetUniversalRandomValue(float max) { return GetGlobalRandomValue(kUniversal, max); }
float GetUniversalRandomValue(float min, float max) { return GetGlobalRandomValue(kUniversal, min, max); }

}  // namespace Pebblegrid::LWRandom
