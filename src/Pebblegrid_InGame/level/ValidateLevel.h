#pragma once

namespace Pebblegrid {

struct MapData;

/// Throws a `FormatError` that names the field if the board manager's catalogue cannot build and play this level: short
/// cell lists, unknown ids, pieces that collide, a spawner key without a row, a repeated goal, a tutorial off the
/// board, an unknown tile set. It changes nothing and draws no random number, so call it before the previous play is
/// torn down.
void ValidateLevel(const MapData& level);

}  // namespace Pebblegrid
