#pragma once

#include <functional>

/// Runs the frame loop with no window and no waiting.
void StepFrames(int count = 1);
void StepSeconds(float seconds);
/// Steps the frames of `seconds`, letting every request in flight land before each one, as a device whose frames are
/// slower than a local server would see the replies. Never for a server that does not answer.
void StepSecondsWithReplies(float seconds);
/// Steps until the condition holds. Returns false if it still does not after `limitSeconds` of frames. For what the
/// game's clock alone decides; a wait for a reply is one of the two below.
[[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float limitSeconds = 30);
/// Steps frames until the condition holds, waiting on the wall clock for the network between them, as a socket's
/// events come from another thread. Returns false if it still does not hold after `limitSeconds` of wall time.
[[nodiscard]] bool StepUntilNetwork(const std::function<bool()>& condition, float limitSeconds = 10);
/// Steps until the condition holds, letting every request in flight land before each frame, as the driver does, so
/// that however fast the frames run they never outrun a reply. Returns false if it still does not hold after
/// `limitSeconds` of frames, which then counts game time only. Never for a server that does not answer.
[[nodiscard]] bool StepUntilReplied(const std::function<bool()>& condition, float limitSeconds = 30);
/// Steps until the condition holds, for up to `realSeconds` of real time: for what another thread does in its own time,
/// such as a server hearing a request that the frames are sending.
[[nodiscard]] bool StepUntilInRealTime(const std::function<bool()>& condition, float realSeconds = 30);
