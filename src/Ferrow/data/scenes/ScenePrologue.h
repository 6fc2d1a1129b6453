#pragma once

#include <string>
#include <vector>

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Platform/core/Routine.h"

namespace Platform {
class Image;
}

/// The controller of the intro: a slide show of pictures, half a second each, then on to the Lobby; a button may skip
/// it. The pictures are the scene's.
class ScenePrologue : public SceneClass {
public:
  static constexpr E_SCENE kScene = E_SCENE::NewIntro;
  static constexpr float kSlideSeconds = 0.5f;

  void OnSceneShow() override {}

  Routine PlayAnimation();
  void OnPressButtonSkip();
  void OnClickNextScene();
  /// Leaves for the Lobby; outside the intro scene it does nothing.
  void NextScene();

  Ref<Image> imageCutSceneMain;
  /// Sprite names, in the order they show.
  std::vector<std::string> cutSceneSprites;
};
