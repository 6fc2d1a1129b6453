#include "Platform/core/Time.h"

#include <algorithm>

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

constexpr float kMaxScale = 100;

/// The rest of the clock, which the reading shares the fate of: it is made before the reading first moves, and the
/// reading starts again when it goes.
struct FrameClock {
  FrameClock() = default;
  FrameClock(const FrameClock&) = delete;
  ~FrameClock() { detail::clockReading = {}; }

  std::int64_t fixedSteps = 0;
  float scale = 1;
};

ProcessState<FrameClock> frameClock;

}  // namespace

double Time::RealNow() { return static_cast<double>(detail::clockReading.frame) / kFramesPerSecond; }
float Time::Scale() { return frameClock->scale; }
void Time::SetScale(float scale) { frameClock->scale = scale > 0 ? std::min(scale, kMaxScale) : 0; }

int detail::AdvanceClock() {
  FrameClock& clock = *frameClock;
  ClockReading& reading = clockReading;
  ++reading.frame;
  reading.scaledFrames += clock.scale;
  reading.delta = Time::kFrameSeconds * clock.scale;
  const auto due = static_cast<std::int64_t>(reading.scaledFrames) - clock.fixedSteps;
  clock.fixedSteps += due;
  return static_cast<int>(due);
}

void detail::SetInFixedStep(bool isInFixedStep) {
  // Made first, so that the reading starts again at shutdown.
  (void)*frameClock;
  clockReading.isInFixedStep = isInFixedStep;
}

}  // namespace Platform
