#pragma once

#include "Larchway.Module.Template/scene/SceneClass.h"

/// The controller for a scene of the timed mode. The mode itself lives in the level; the scene only gives the back
/// key to whoever opened the play, since a play against the clock has no pause to open.
class SceneGameTimeLimit : public SceneClass {
public:
  void OnPressEscapeButton() override;
};
