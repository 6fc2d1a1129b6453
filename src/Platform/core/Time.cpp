#include "Platform/core/Time.h"

#include <algorithm>

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

constexpr float kMaxScale = 100;

struct FrameClock {
  std::int64_t frame = 0;
  /// Game time counted in frames, which is exact at whole time scales.
  double scaledFrames = 0;
  std::int64_t fixedSteps = 0;
  float scale = 1;
  float delta = Time::kFrameSeconds;
  bool isInFixedStep = false;
};

ProcessState<FrameClock> frameClock;

}  // namespace

float Time::Delta() { return frameClock->isInFixedStep ? kFixedStepSeconds : frameClock->delta; }
double Time::Now() { return frameClock->scaledFrames / kFramesPerSecond; }
double Time::RealNow() { return static_cast<double>(frameClock->frame) / kFramesPerSecond; }
std::int64_t Time::Frame() { return frameClock->frame; }
float Time::Scale() { return frameClock->scale; }
void Time::SetScale(float scale) { frameClock->scale = scale > 0 ? std::min(scale, kMaxScale) : 0; }

int detail::AdvanceClock() {
  FrameClock& clock = *frameClock;
  ++clock.frame;
  clock.scaledFrames += clock.scale;
  clock.delta = Time::kFrameSeconds * clock.scale;
  const auto due = static_cast<std::int64_t>(clock.scaledFrames) - clock.fixedSteps;
  clock.fixedSteps += due;
  return static_cast<int>(due);
}

void detail::SetInFixedStep(bool isInFixedStep) { frameClock->isInFixedStep = isInFixedStep; }

}  // namespace Platform
