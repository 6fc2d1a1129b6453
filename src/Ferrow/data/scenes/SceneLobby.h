#pragma once

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Platform/ui/kit/Widget.h"

/// The controller of the Lobby: its music, and the back key, which asks whether to leave the game.
class SceneLobby : public SceneClass {
public:
  static constexpr E_SCENE kScene = E_SCENE::Lobby;

  /// The backdrop and the player's counters.
  static Kit::Widget Compose();

  void OnSceneShow() override;
  void OnPressEscapeButton() override;

protected:
  bool CheckTutorial() override;
};
