#pragma once

#include <cstdint>

#include "Pebblegrid_InGame/level/GameJsonData.h"

namespace Pebblegrid {

/// A level of any shape and content that the level format allows, for plays that look for boards that never end: one
/// to 32 cells wide and high, with holes, gaps, islands and special areas, every kind of piece that the editor offers
/// with settings of its own, large pieces against the edges, spawners anywhere (under fixed pieces too, or none at
/// all), limited spawn tables, presets, tutorials and every kind of level. The level check accepts every one of them.
/// The same number always gives the same level.
GameJsonData RandomLevel(std::uint64_t number);

}  // namespace Pebblegrid
