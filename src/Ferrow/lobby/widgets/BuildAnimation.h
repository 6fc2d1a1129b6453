#pragma once

#include <string>

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Skeleton;
}

namespace Rehaul {

/// Marks a skeleton that plays a build. The room drives the build and what follows it; this only hooks the
/// animation's start and its events, and neither hook changes anything.
class BuildAnimation : public Component {
public:
  /// Subscribes the hooks to the entry on track 0 and to the skeleton's events, for as long as the skeleton lives.
  /// `onEnd` is not called: the build's end is the room's to handle.
  static void SetAnimEvent(Skeleton& state, Action onEnd);

private:
  static void OnStart() {}
  static void OnEvent(const std::string& /*name*/) {}
};

}  // namespace Rehaul
