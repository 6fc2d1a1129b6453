#include "Larchway.Module.Template/scene/SceneControlManager.h"

#include "Larchway.Module.Template/loading/OverlayCanvas.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Larchway.Module.Template/scene/SceneLoading.h"
#include "Platform/core/Log.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"

void SceneControlManager::Awake() {
  MonoSingleton::Awake();
  if (Find() != this || sceneLoading) return;
  Node& canvas = MakeOverlayCanvas("SceneLoading", GetNode(), OverlayOrder::SceneTransition);
  Node& transitions = Node::CreateInactive("Transitions", &canvas);
  Kit::ComposeAs<SceneLoading>(transitions);
  transitions.SetActive(true);
  sceneLoading = transitions.Get<SceneLoading>();
}

namespace {

void ReturnPooledObjects() {
  if (ObjectGenerator* pool = ObjectGenerator::Find()) pool->ReturnActivatingObjects();
}

/// A scene that the game never registered would fail the load half-way, with the old scene hidden and the board held
/// still for good; such a request is refused before anything changes.
bool CanLoad(E_SCENE sceneType) {
  if (sceneType == E_SCENE::Null) return false;
  if (Scenes::IsRegistered(EnumName(sceneType))) return true;
  Log::Error("scene {} is not registered", EnumName(sceneType));
  return false;
}

}  // namespace

void SceneControlManager::Start() {
  // The first scene of the process was shown by no switch.
  if (currentScene) currentScene->OnSceneShow();
}

void SceneControlManager::Register(SceneClass& scene) {
  currentScene = &scene;
  currentSceneType = ParseEnum<E_SCENE>(Scenes::Active().name).value_or(E_SCENE::Null);
}

void SceneControlManager::LoadSceneAsync(E_SCENE sceneType, LoadingType loadType, float waitTime, float delay) {
  if (IsSwitching() || !CanLoad(sceneType)) return;
  *isLoadingScene = true;
  oldSceneType = currentSceneType;
  loadSceneCoroutine = StartRoutine(SwitchScene(sceneType, loadType, waitTime, delay));
}

Routine SceneControlManager::SwitchScene(E_SCENE sceneType, LoadingType loadType, float waitTime, float delay) {
  const Ref<SceneClass> oldScene = currentScene;
  co_await RealSeconds(delay);

  Scenes::Load(std::string(EnumName(sceneType)), Scenes::Activation::Held);
  co_await sceneLoading->LoadingStart(loadType);

  if (oldScene) oldScene->OnSceneHide();
  if (PopupManager* popups = PopupManager::Find()) popups->DeleteAllPopup();
  ReturnPooledObjects();
  co_await RealSeconds(waitTime);

  Scenes::AllowActivation();
  co_await Until([] { return !Scenes::IsLoading(); });
  // The old scene went with the activation. The new one has its first frame before it is told that it is shown.
  co_await NextFrame();

  currentSceneType = sceneType;
  if (currentScene) currentScene->OnSceneShow();
  co_await sceneLoading->LoadingEnd(loadType);

  if (currentScene) currentScene->OnSceneLoadComplete();
  loadSceneCoroutine = {};
  *isLoadingScene = false;
}

void SceneControlManager::LoadScene(E_SCENE sceneType) {
  if (IsSwitching() || !CanLoad(sceneType)) return;
  oldSceneType = currentSceneType;
  currentSceneType = sceneType;
  if (currentScene) currentScene->OnSceneHide();
  ReturnPooledObjects();
  Scenes::Load(std::string(EnumName(sceneType)));
}

// A switch that was cut short must not leave the board standing still.
void SceneControlManager::OnDisable() {
  if (!IsSwitching()) return;
  loadSceneCoroutine.Stop();
  *isLoadingScene = false;
}

void SceneControlManager::OnDestroy() {
  OnDisable();
  MonoSingleton::OnDestroy();
}
