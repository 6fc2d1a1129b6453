/*
 * Draws numbers from one shared engine, made and randomly seeded on first use.
 */
#include "Platform/core/Random.h"

#include <random>

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

struct Source {
  std::mt19937 engine{std::random_device{}()};
};

ProcessState<Source> source;

}  // namespace

int Random::Range(int min, int max) {
  return max > min ? std::uniform_int_distribution(min, max - 1)(source->engine) : min;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// The top 24 bits fit a float exactly; dividing all 32 could round up to 1.
float Random::Value() { return static_cast<float>(source->engine() >> 8) / (1 << 24); }

Vec2 Random::InsideUnitCircle() {
  // The root spreads points evenly over the area instead of crowding the centre.
  const float radius = std::sqrt(Value());
  return Rotated({radius, 0}, Range(0.f, 360.f));
}

void Random::Seed(std::uint32_t seed) { source->engine.seed(seed); }

}  // namespace Platform
