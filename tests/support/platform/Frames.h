#pragma once

#include <functional>

/// Runs the frame loop with no window and no waiting.
void StepFrames(int count = 1);
void StepSeconds(float seconds);
/// Steps the frames of `seconds`, letting every request in flight land before each one, as a device whose frames are
/// slower than a local server would see the replies. Never for a server that does not answer.
void StepSecondsWithReplies(float seconds);
/// Steps until the condition holds. Returns false if it still does not after `limitSeconds` of frames.
[[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float limitSeconds = 30);
/// Steps frames until the condition holds, waiting on the wall clock for the network between them, as a socket's
/// events come from another thread. Returns false if it still does not hold after `limitSeconds` of wall time.
[[nodiscard]] bool StepUntilNetwork(const std::function<bool()>& condition, float limitSeconds = 10);
