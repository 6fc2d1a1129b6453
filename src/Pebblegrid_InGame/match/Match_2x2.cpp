/*
 * Looks for a cell whose upper, right and upper right neighbours are in the group too, adds the
 * group's cells along the square's sides and merges them all.
 */
#include "Pebblegrid_InGame/match/Match_2x2.h"

namespace Pebblegrid {

MatchResultPtr Match_2x2::GetResult(ContinuousInfo& info) const {
  if (info.pivots.size() < 4) return nullptr;
  for (const Vec2i& corner : info.pivots) {
    const std::array square{corner, corner + Vec2i(0, 1), corner + Vec2i(1, 0), corner + Vec2i(1, 1)};
    if (!std::ranges::all_of(square, [&](Vec2i at) { return info.pivots.contains(at); })) continue;

    Cells taken = GetSubPivotSlots(info, corner);
    taken.insert(taken.end(), square.begin(), square.end());
    // If the start cell is in the square, no cell is named for the special; otherwise the corner
    // is.
    const bool holdsStart = std::ranges::find(square, info.pivot) != square.end();
    return Merge(info, taken, holdsStart ? std::nullopt : std::optional(corner), "S2");
  }
  return nullptr;
}

Match::Cells Match_2x2::GetSubPivotSlots(const ContinuousInfo& info, Vec2i corner) {
  // Two offsets a side and no diagonals: for corner (3, 3), (5, 3) is looked at but (5, 5) is not.
  static const Cells subPivotPosition{{-1, 0}, {-1, 1}, {0, -1}, {1, -1}, {0, 2}, {1, 2}, {2, 0}, {2, 1}};
  Cells touching;
  for (const Vec2i& offset : subPivotPosition)
    if (info.pivots.contains(corner + offset)) touching.push_back(corner + offset);
  return touching;
}

}  // namespace Pebblegrid
