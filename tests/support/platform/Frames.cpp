/*
 * Steps the frame loop for tests that need no driver. The functions differ in what they wait for
 * between frames and in which clock ends the wait: a count of frames for StepUntil and
 * StepUntilReplied, the wall clock for StepUntilNetwork and StepUntilInRealTime. None of them
 * throws by itself on a timeout; the caller has to check the result.
 */
#include "support/platform/Frames.h"

#include "Platform/Prelude.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Time.h"
#include "Platform/net/Http.h"
#include "Platform/net/WebSocket.h"

#include <chrono>

void StepFrames(int count) {
  for (int frame = 0; frame < count; ++frame) FrameLoop::Step();
}

void StepSeconds(float seconds) { StepFrames(RoundToInt(seconds * Time::kFramesPerSecond)); }

void StepSecondsWithReplies(float seconds) {
  for (int frame = 0; frame < RoundToInt(seconds * Time::kFramesPerSecond); ++frame) {
    Http::WaitUntilIdle();
    FrameLoop::Step();
  }
}

bool StepUntil(const std::function<bool()>& condition, float limitSeconds) {
  // The condition gets one more test than there are steps: a limit of 2 frames tests, steps,
  // tests, steps and tests a last time before giving up.
  for (int left = RoundToInt(limitSeconds * Time::kFramesPerSecond); !condition(); --left) {
    if (left == 0) return false;
    FrameLoop::Step();
  }
  return true;
}

bool StepUntilNetwork(const std::function<bool()>& condition, float limitSeconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(static_cast<int>(limitSeconds * 1000));
  while (!condition()) {
    if (Clock::now() > end) return false;
    WebSocket::WaitForEvent(std::chrono::milliseconds(20));
    Http::WaitUntilIdle();
    FrameLoop::Step();
  }
  return true;
}

bool StepUntilReplied(const std::function<bool()>& condition, float limitSeconds) {
  return StepUntil(
      [&] {
        // Waiting inside the condition puts it ahead of both the test and the frame that follows,
        // so a reply that lands here counts at once.
        Http::WaitUntilIdle();
        return condition();
      },
      limitSeconds);
}

bool StepUntilInRealTime(const std::function<bool()>& condition, float realSeconds) {
  // The wall clock, not the frames' own: an optimised build steps the frames of 30 seconds in a few milliseconds.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(static_cast<int>(realSeconds * 1000));
  for (; !condition(); FrameLoop::Step())
    if (Clock::now() > end) return false;
  return true;
}
