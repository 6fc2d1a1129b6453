#pragma once

#include <cstdint>

namespace Platform {

namespace detail {
/// What nearly every step asks of the clock, readable without a call. Only the clock writes it; it starts again from
/// these values when the application shuts down.
struct ClockReading {
  std::int64_t frame = 0;
  /// Game time counted in frames, which is exact at whole time scales.
  double scaledFrames = 0;
  float delta = 1.f / 60;
  bool isInFixedStep = false;
};
inline ClockReading clockReading;
}  // namespace detail

/// The frame clock. Every frame is the same length, however long it took to compute, so a game replays exactly.
namespace Time {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.f / kFramesPerSecond;
/// As long as a frame, so that at normal speed each frame has exactly one fixed step.
inline constexpr float kFixedStepSeconds = kFrameSeconds;

/// The game time that this frame covers; during a fixed step, the length of that step.
inline float Delta() { return detail::clockReading.isInFixedStep ? kFixedStepSeconds : detail::clockReading.delta; }
/// The length of a frame, whatever the time scale.
constexpr float RealDelta() { return kFrameSeconds; }
/// Seconds of game time since the start.
inline double Now() { return detail::clockReading.scaledFrames / kFramesPerSecond; }
/// Seconds since the start, whatever the time scale.
double RealNow();
inline std::int64_t Frame() { return detail::clockReading.frame; }

float Scale();
/// Takes effect with the next frame. 0 stops game time; frames and real time go on.
void SetScale(float scale);

}  // namespace Time

namespace detail {
/// Moves the clock to the next frame and returns how many fixed steps are due in it.
int AdvanceClock();
void SetInFixedStep(bool isInFixedStep);
}  // namespace detail

}  // namespace Platform
