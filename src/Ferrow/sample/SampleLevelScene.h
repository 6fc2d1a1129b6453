#pragma once

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"

class SampleLevel;

/// The controller of the sample level's scene: it starts the first play once the scene is up, and the back key, with
/// no popup open, leaves the game.
class SampleLevelScene : public SceneClass {
public:
  static constexpr E_SCENE kScene = E_SCENE::Game;

  void OnPressEscapeButton() override;

  Ref<SampleLevel> level;

private:
  void Start() override;
};
