#pragma once

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"

/// The controller of the Lobby scene: its music, the start-up of the lobby's own controller (`UIManagerLobby`) when
/// it shows, and the back key, which asks whether to leave the game.
class SceneLobby : public SceneClass {
public:
  static constexpr E_SCENE kScene = E_SCENE::Lobby;

  void OnSceneShow() override;
  void OnPressEscapeButton() override;

protected:
  bool CheckTutorial() override;
};
