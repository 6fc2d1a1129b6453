#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/render/Sprite.h"

namespace Pebblegrid {

/// The tiles of a board's frame. Outlines and the centre are one cell across; the connectors, which round the inner
/// corners, are smaller squares.
DESCRIBED_ENUM(AutoTileType, UL_Outline, U_Outline, UR_Outline, L_Outline, R_Outline, DL_Outline, D_Outline, DR_Outline,
               Center, UR_Connect, UL_Connect, DR_Connect, DL_Connect)

using AutoTileSpriteDictionary = OrderedMap<AutoTileType, Sprite>;

/// One style of frame.
struct AutoTileSet {
  const Sprite& operator[](AutoTileType type) const { return tiles.at(type); }
  /// Adds an empty entry for every tile that it lacks, as a start for a new set.
  void Initialize() {
    for (const auto& member : kEnumMembers<AutoTileType>) tiles.TryAdd(member.value, {});
  }

  AutoTileSpriteDictionary tiles;

  DESCRIBE(AutoTileSet, tiles)
};

}  // namespace Pebblegrid
