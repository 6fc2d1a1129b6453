#pragma once

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"

class SceneClass;
class SceneLoading;

/// Switches scenes. An animated switch loads the next scene behind a transition that covers the screen, hides the old
/// scene, clears the popups and takes back what the pool handed out, lets the new scene in, shows it and uncovers the
/// screen; a request made meanwhile is ignored. It lives in the persistent scene, since the switch runs across loads.
class SceneControlManager : public MonoSingleton<SceneControlManager> {
public:
  /// True from the start of an animated switch until it has finished. The board stands still meanwhile.
  static inline ProcessState<bool> isLoadingScene;

  /// Starts an animated switch and returns at once. `waitTime` keeps the screen covered that much longer once the old
  /// scene is gone; `delay` comes before everything. Both are real seconds.
  void LoadSceneAsync(E_SCENE sceneType, LoadingType loadType, float waitTime = 0, float delay = 0);
  /// Replaces the scene at the end of this frame, with no transition. Popups stay, and the new scene is not told that
  /// it is shown.
  void LoadScene(E_SCENE sceneType);
  bool IsSwitching() const { return loadSceneCoroutine.IsRunning(); }
  /// Whether the current scene is of that kind; false before the manager exists.
  static bool IsCurrent(E_SCENE sceneType) {
    const SceneControlManager* scenes = Find();
    return scenes && scenes->currentSceneType == sceneType;
  }

  /// Called by a scene controller as it wakes: it becomes the current scene, of the kind named by the open scene.
  void Register(SceneClass& scene);

  Ref<SceneClass> currentScene;
  E_SCENE currentSceneType = E_SCENE::Null;
  E_SCENE oldSceneType = E_SCENE::Null;
  /// Made on this manager's node unless set before it wakes.
  Ref<SceneLoading> sceneLoading;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void Start() override;
  void OnDisable() override;
  Routine SwitchScene(E_SCENE sceneType, LoadingType loadType, float waitTime, float delay);

  RoutineHandle loadSceneCoroutine;
};
