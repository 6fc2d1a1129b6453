#include "Pebblegrid_InGame/match/Match_NormalCrush.h"

namespace Pebblegrid {

MatchResultPtr Match_NormalCrush::GetResult(ContinuousInfo& info) const {
  if (const Run& column = info.GetContinuousPivots(info.pivot, DirectionVector::Vertical); column.size() >= kMinPieces)
    return Crush(info, column);
  const Cells row = info.FirstRowOfThree();
  return row.empty() ? nullptr : Crush(info, row);
}

std::vector<Match::Cells> Match_NormalCrush::HintablePosition() const {
  // The list is shuffled from the level's seed, so reordering it changes every board.
  return {
      {{0, 2}, {0, 3}},   {{0, 2}, {1, 1}},   {{0, 2}, {-1, 1}},    // up
      {{2, 0}, {3, 0}},   {{2, 0}, {1, 1}},   {{2, 0}, {1, -1}},    // right
      {{0, -2}, {0, -3}}, {{0, -2}, {1, -1}}, {{0, -2}, {-1, -1}},  // down
      {{-2, 0}, {-3, 0}}, {{-2, 0}, {-1, 1}}, {{-2, 0}, {-1, -1}},  // left
  };
}

}  // namespace Pebblegrid
