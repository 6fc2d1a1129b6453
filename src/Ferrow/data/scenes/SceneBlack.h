#pragma once

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"

/// A black scene to pass through: reached at once after a login that brought another account or a newer save, it
/// goes straight on to the Lobby, which then builds itself from the merged data.
class SceneBlack : public SceneClass {
public:
  static constexpr E_SCENE kScene = E_SCENE::BlackScene;

private:
  void Start() override;
};
