/*
 * Hooks a skeleton's start and its events to handlers that do nothing.
 */
#include "Ferrow/lobby/widgets/BuildAnimation.h"

#include "Platform/animation/Skeleton.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Rehaul {

REGISTER_COMPONENT(BuildAnimation);

void BuildAnimation::SetAnimEvent(Skeleton& state, Action /*onEnd*/) {
  // With nothing playing on track 0 there is no entry to hook, and only the event hook is made.
  if (const TrackEntryPtr entry = state.Current(0)) entry->onStart.Subscribe(Lifetime(&state), [] { OnStart(); });
  state.onEvent.Subscribe(Lifetime(&state), [](const std::string& name) { OnEvent(name); });
}

}  // namespace Rehaul
