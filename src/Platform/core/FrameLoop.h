#pragma once

#include "Platform/core/Event.h"

namespace Platform {

/// The order of one frame:
///
///     Input, Results, fixed steps, updates, routines and tasks, Tweens, animators, late updates, Layout, Draw,
///     end-of-frame waits, destruction and scene loads, Done
///
/// Components take part through their hooks. The capitalised phases are for the platform's own services, and `Done`
/// for whatever measures whole frames.
namespace FrameLoop {

enum class Phase { Input, Results, Tweens, Layout, Draw, Done };

/// Raised once a frame. Listeners last until shutdown.
Event<>& On(Phase phase);

/// Runs one frame.
void Step();

/// Destroys every scene, stops every routine and task and resets all process state. The next use starts afresh.
void Shutdown();

}  // namespace FrameLoop
}  // namespace Platform
