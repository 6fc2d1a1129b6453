#pragma once

#include <cstdint>

namespace Platform {

/// The frame clock. Every frame is the same length, however long it took to compute, so a game replays exactly.
namespace Time {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.f / kFramesPerSecond;
/// As long as a frame, so that at normal speed each frame has exactly one fixed step.
inline constexpr float kFixedStepSeconds = kFrameSeconds;

/// The game time that this frame covers; during a fixed step, the length of that step.
float Delta();
/// The length of a frame, whatever the time scale.
constexpr float RealDelta() { return kFrameSeconds; }
/// Seconds of game time since the start.
double Now();
/// Seconds since the start, whatever the time scale.
double RealNow();
std::int64_t Frame();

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
