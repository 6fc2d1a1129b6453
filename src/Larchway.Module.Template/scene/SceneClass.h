#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class GraphicRaycaster;
}

/// The controller of a scene, one per scene: it becomes the current scene when it wakes, owns the back key while no
/// popup is open, and is told when its scene is shown and hidden. Put it on a node that holds the scene's canvases, so
/// that locking input reaches them.
class SceneClass : public Component {
public:
  /// The scene is about to be left.
  virtual void OnSceneHide() {}
  /// The switch that showed this scene has finished its closing transition.
  virtual void OnSceneLoadComplete() {}
  /// Whenever a popup opens or closes, and when the scene is shown.
  virtual void SetUILayer() {}
  /// The back key, when no popup is open.
  virtual void OnPressEscapeButton() {}
  virtual void OnSceneShow() { SetUILayer(); }

  /// Locks nest: each lock needs its unlock. Surplus unlocks leave input on and the count below 0, so that the next
  /// lock still turns input off.
  virtual void LockInput();
  virtual void UnlockInput();
  int InputLockCount() const { return inputLockCount; }

protected:
  void Awake() override;
  /// While a tutorial step must keep the back key from acting.
  virtual bool CheckTutorial() { return false; }

private:
  /// After the controls that hold the focus, such as a field being edited, have had their chance at the back key.
  void LateUpdate() override;

  int inputLockCount = 0;
  std::vector<Ref<GraphicRaycaster>> raycasterArray;
};
