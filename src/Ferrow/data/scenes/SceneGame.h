#pragma once

#include <optional>

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"

class SampleLevel;

/// The controller of the Game scene. Shown after a start that never reached the server, it tries the login again at
/// once; hidden, it ends whatever the level left running.
class SceneGame : public SceneClass {
public:
  static constexpr E_SCENE kScene = E_SCENE::Game;

  /// The level that the next Game scene plays, handed over by whoever switches to it.
  // PENDING(level): FerrowIngameManager::gameStartMapData takes this place, with the level controller that reads it.
  static inline ProcessState<std::optional<Pebblegrid::GameJsonData>> gameStartMapData;

  void OnSceneShow() override;
  void OnSceneHide() override;

  Ref<SampleLevel> level;

private:
  void Start() override;
};
