/*
 * Starts a fading load of the Lobby as soon as it starts.
 */
#include "Ferrow/data/scenes/SceneBlack.h"

#include "Larchway.Module.Template/scene/SceneControlManager.h"

void SceneBlack::Start() {
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default, 0, 0);
}
