#include "Pebblegrid_InGame/match/Match_NormalCrush.h"

namespace Pebblegrid {

MatchResultPtr Match_NormalCrush::GetResult(ContinuousInfo& info) const {
  Cells run = info.GetContinuousPivots(info.pivot, DirectionVector::Vertical);
  if (run.size() < kMinPieces) run = info.FirstRowOfThree();
  return run.empty() ? nullptr : Crush(info, run);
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
