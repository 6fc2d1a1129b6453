#pragma once

#include <optional>
#include <string>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Platform/Prelude.h"

namespace Pebblegrid {

/// One request to hit a piece. It travels by value, so each step may change its own copy.
///
///     CrushInfo{.block = source, .specialCrush = true}   // a new action, which gets a new id
///     CrushInfo{.id = crush.id, .block = piece}          // a consequence of `crush`
struct CrushInfo {
  /// The parameter of the crush that an ordinary match makes.
  static constexpr std::string_view kPlainMatch = "3Match";

  /// Ids only go up, across levels too.
  static int NextId();
  /// For a point in cell units. A crush without an origin has no zone, and nothing is far from it.
  bool IsPositionFarFromCrushZone(Vec2 pos) const;

  /// The action that this belongs to. One action hits a piece at most once.
  int id = NextId();
  /// The cell that the crush is bound to; power left over goes to lower layers only there.
  std::optional<Vec2i> origin{};
  /// The smallest and largest offset of the crush zone from `origin`.
  Vec2i xRange{0, 0};
  Vec2i yRange{0, 0};
  /// The piece that causes it, if any.
  BlockPtr block{};
  /// A floor that spreads into every cell it crushes.
  BlockPtr spreadBlock{};
  /// Seconds before it takes effect, and seconds that the crushed piece keeps its cell.
  float effectDelay = 0;
  float despawnDelay = 0;
  /// Whether each crushed piece also hits its four side neighbours.
  bool nearCrush = false;
  /// Whether it comes from a special piece, a combination or an activation.
  bool specialCrush = false;
  /// Whether it is the direct result of a tap or swap.
  bool userCrush = false;
  /// The hit points that it takes. What a piece does not absorb passes to the layer below.
  int power = 1;
  std::string parameter{};
};

}  // namespace Pebblegrid
