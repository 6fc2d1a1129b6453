#pragma once

#include "Pebblegrid_InGame/level/InGameManager.h"
#include "gallery/Gallery.h"
#include "support/board/TestLevel.h"

/// Starts the level on a real board, which is built the first time, and lets its opening animations end.
Pebblegrid::InGameManager& ShowBoard(const Pebblegrid::TestLevel& level);

/// Opens the Game scene on the sample level, as the game opens it on any level.
void ShowGameLevel();
