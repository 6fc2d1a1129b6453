#pragma once

#include "Platform/core/Describe.h"

/// The scenes of the game. The names are the scenes' own, by which they are loaded.
DESCRIBED_ENUM(E_SCENE, Null = 0, FirstLoadScene = 1, Lobby = 2, Game = 3, TestScene = 4, NewIntro = 5, BlackScene = 6,
               GameTimeLimit = 7)

/// The transition that covers the screen while a scene is switched.
DESCRIBED_ENUM(LoadingType, None = -1, Fade_Default = 0, Dissolve = 1, ToolTip = 2)
