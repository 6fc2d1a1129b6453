/*
 * Plays the intro's slides in turn and leaves for the Lobby at their end or on a skip.
 */
#include "Ferrow/data/scenes/ScenePrologue.h"

#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/render/Sprite.h"
#include "Platform/ui/Image.h"

Routine ScenePrologue::PlayAnimation() {
  // Loops over a copy, since the list could change while the routine waits between slides.
  for (const std::string& sprite : std::vector<std::string>(cutSceneSprites)) {
    if (imageCutSceneMain) imageCutSceneMain->SetSprite(Sprite::Load(sprite));
    co_await Seconds(kSlideSeconds);
  }
  NextScene();
}

void ScenePrologue::OnPressButtonSkip() { NextScene(); }

void ScenePrologue::OnClickNextScene() { NextScene(); }

void ScenePrologue::NextScene() {
  SceneControlManager& scenes = SceneControlManager::Instance();
  // After a skip, a slide show still running finds another scene here and loads nothing.
  if (scenes.currentSceneType != E_SCENE::NewIntro) return;
  scenes.LoadSceneAsync(E_SCENE::Lobby, LoadingType::Dissolve, 0, 0);
}
