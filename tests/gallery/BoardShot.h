#pragma once

#include "Pebblegrid_InGame/level/InGameManager.h"
#include "gallery/Gallery.h"
#include "support/board/TestLevel.h"

/// Starts the level on a real board, which is built the first time, and lets its opening animations end.
Pebblegrid::InGameManager& ShowBoard(const Pebblegrid::TestLevel& level);

/// Opens the Game scene on the sample level, as the game opens it on any level.
void ShowGameLevel();
/// The same on a level of the game's own, such as "levels/8.json".
void ShowGameLevel(std::string_view levelFile);
/// Opens the Game scene on a level for the player as the page has set them up.
void OpenGameLevel(std::string_view levelFile);
