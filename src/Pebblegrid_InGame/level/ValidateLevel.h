#pragma once

#include "Pebblegrid_InGame/level/GameState.h"

namespace Pebblegrid {

struct MapData;

/// Throws a `FormatError` that names the field if the board manager's catalogue cannot build and play this level: short
/// cell lists, unknown ids or colours, pieces that collide or reach outside the board, a spawner outside it or with a
/// key that has no row, a repeated goal, a tutorial off the board, an unknown tile set. It changes nothing and draws no
/// random number, so call it before the previous play is torn down.
void ValidateLevel(const MapData& level);

/// Throws a `FormatError` that names the field if the level could be built but never played in this mode: a board of
/// no cells, or with no three cells in a line where pieces can stand; a goal of fewer than one; fewer than one move in
/// a level of moves. Whatever loads a level for a player or a designer asks this as well; it needs no catalogue.
void ValidatePlayability(const MapData& level, GameMode mode);

}  // namespace Pebblegrid
