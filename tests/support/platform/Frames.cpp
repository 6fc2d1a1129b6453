#include "support/platform/Frames.h"

#include "Platform/Prelude.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/net/Http.h"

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
  for (int left = RoundToInt(limitSeconds * Time::kFramesPerSecond); !condition(); --left) {
    if (left == 0) return false;
    FrameLoop::Step();
  }
  return true;
}
