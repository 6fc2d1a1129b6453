#pragma once

#include "Platform/Prelude.h"

/// The scene switcher.
// PENDING(framework): the switches themselves, which raise and lower this flag.
class SceneControlManager {
public:
  /// True from the start of a switch with a loading screen until the new scene has been shown. The board stands still
  /// meanwhile.
  static inline ProcessState<bool> isLoadingScene;
};
