#pragma once

#include "Larchway.Module.Template/scene/SceneClass.h"

/// The controller for a scene of the timed mode; it adds nothing to the base, and the mode itself lives in the level.
class SceneGameTimeLimit : public SceneClass {};
