#include "Platform/animation/Ease.h"

#include "Platform/core/Math.h"

namespace Platform {
namespace {

/// Overshoots by a tenth.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

/// A fall and three bounces, each a quarter as high as the one before.
float Bounce(float t) {
  const float x = t * 2.75f;
  const auto arc = [x](float apexAt, float height) { return (x - apexAt) * (x - apexAt) + 1 - height; };
  if (x < 1) return x * x;
  if (x < 2) return arc(1.5f, 1 / 4.f);
  return x < 2.5f ? arc(2.25f, 1 / 16.f) : arc(2.625f, 1 / 64.f);
}

[[gnu::always_inline]] inline float EasedIn(Ease family, float t) {
  switch (family) {
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::InElastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kElasticPeriod);
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::InBounce: return 1 - Bounce(1 - t);
    default: return t;
  }
}

}  // namespace

// Asked for every eased key of every animated property in every frame: each ease goes straight to its own sum, the
// same sums in the same order as before.
float Eased(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const auto in = [](Ease family, float x) { return EasedIn(family, x); };
  const auto out = [](Ease family, float x) { return 1 - EasedIn(family, 1 - x); };
  const auto inOut = [](Ease family, float x) {
    return x < 0.5f ? EasedIn(family, 2 * x) / 2 : 1 - EasedIn(family, 2 - 2 * x) / 2;
  };
  switch (ease) {
#define FERROW_EASE_FAMILY(family)                         \
  case Ease::In##family: return in(Ease::In##family, t);   \
  case Ease::Out##family: return out(Ease::In##family, t); \
  case Ease::InOut##family: return inOut(Ease::In##family, t);
    FERROW_EASE_FAMILY(Sine)
    FERROW_EASE_FAMILY(Quad)
    FERROW_EASE_FAMILY(Cubic)
    FERROW_EASE_FAMILY(Quart)
    FERROW_EASE_FAMILY(Quint)
    FERROW_EASE_FAMILY(Expo)
    FERROW_EASE_FAMILY(Circ)
    FERROW_EASE_FAMILY(Elastic)
    FERROW_EASE_FAMILY(Back)
    FERROW_EASE_FAMILY(Bounce)
#undef FERROW_EASE_FAMILY
    case Ease::Step: return 0;
    default: return t;
  }
}

}  // namespace Platform
