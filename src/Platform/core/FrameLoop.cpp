/*
 * Runs one frame as a fixed sequence that alternates phase events, world ticks and the scheduler.
 * `Step` raises the same events that `On` hands out, so the phase a listener picks decides when in
 * the frame it runs. `Shutdown` empties the scheduler and the world before it resets process
 * state.
 */
#include "Platform/core/FrameLoop.h"

#include "Platform/core/Clock.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"
#include "Platform/core/Wait.h"
#include "Platform/scene/World.h"

namespace Platform {
namespace {

// Relies on `Done` staying the last phase: its value 5 gives six events, and a phase after it
// would index past the array.
constexpr size_t kPhaseCount = static_cast<size_t>(FrameLoop::Phase::Done) + 1;

ProcessState<std::array<Event<>, kPhaseCount>> phases;

}  // namespace

Event<>& FrameLoop::On(Phase phase) { return (*phases)[static_cast<size_t>(phase)]; }

void FrameLoop::Step() {
  using namespace detail;
  World& world = World::Get();
  const int fixedSteps = AdvanceClock();
  // Read once a frame, so that what it shares with other threads follows the frames even when nothing else looks.
  Clock::UtcNow();

  On(Phase::Input).Raise();
  On(Phase::Results).Raise();

  SetInFixedStep(true);
  for (int step = 0; step < fixedSteps; ++step) {
    world.Run(Tick::FixedUpdate);
    Scheduler::RunFixedStep();
  }
  SetInFixedStep(false);

  world.Run(Tick::Update);
  Scheduler::RunFrame();
  On(Phase::Tweens).Raise();
  world.Run(Tick::Animate);
  world.Run(Tick::LateUpdate);
  On(Phase::Layout).Raise();
  On(Phase::Draw).Raise();
  Scheduler::RunEndOfFrame();

  world.DestroyDoomed();
  world.ActivateLoadedScene();
  Scheduler::Sweep();
  On(Phase::Done).Raise();
}

void FrameLoop::Shutdown() {
  detail::Scheduler::StopAll();
  detail::World::Get().DestroyEverything();
  // Stops whatever was started while the scenes were being destroyed.
  detail::Scheduler::StopAll();
  detail::ResetProcessState();
}

}  // namespace Platform
