#pragma once

#include "Pebblegrid_InGame/level/GameState.h"

namespace Pebblegrid {

struct MapData;

/// Throws a `FormatError` that names the field if the board manager's catalogue cannot build and play this level in
/// this mode: no board, short cell lists, no three cells in a line, unknown ids or colours, pieces that collide or
/// reach outside the board, a spawner outside it or with a key that has no row, a goal of nothing or a repeated one, no
/// moves in a level of moves, a tutorial off the board, an unknown tile set. It changes nothing and draws no random
/// number, so call it before the previous play is torn down.
void ValidateLevel(const MapData& level, GameMode mode);

}  // namespace Pebblegrid
