#pragma once

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Platform/core/Object.h"

class FerrowIngameManager;

/// The controller of the Game scene. Shown after a start that never reached the server, it tries the login again at
/// once; hidden, it ends whatever the level left running.
class SceneGame : public SceneClass {
public:
  static constexpr E_SCENE kScene = E_SCENE::Game;

  void OnSceneShow() override;
  void OnSceneHide() override;

  /// The level being played, which starts itself with the scene.
  Ref<FerrowIngameManager> game;
};
