#include "Platform/animation/Ease.h"

#include "Platform/core/Math.h"

namespace Platform {
namespace {

/// Each family has three members in a row: in, out, and in-out.
constexpr int kFamilySize = 3;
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

float EasedIn(Ease family, float t) {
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

float Eased(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  if (ease == Ease::Step) return 0;

  const int member = static_cast<int>(ease) % kFamilySize;
  const auto family = static_cast<Ease>(static_cast<int>(ease) - member);
  if (member == 0) return EasedIn(family, t);
  if (member == 1) return 1 - EasedIn(family, 1 - t);
  return t < 0.5f ? EasedIn(family, 2 * t) / 2 : 1 - EasedIn(family, 2 - 2 * t) / 2;
}

}  // namespace Platform
