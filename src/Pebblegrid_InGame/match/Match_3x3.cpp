#include "Pebblegrid_InGame/match/Match_3x3.h"

namespace Pebblegrid {

MatchResultPtr Match_3x3::GetResult(ContinuousInfo& info) const {
  // A crossing takes five cells; a smaller group holds one run a line at most, so asking none leaves the rest as it is.
  if (info.pivots.size() < 2 * kMinPieces - 1) return nullptr;
  // Only the first row of three is tried, even if a later one has a crossing.
  Cells taken = info.FirstRowOfThree();
  for (const Vec2i& crossing : Cells(taken)) {
    const Run& column = info.GetContinuousPivots(crossing, DirectionVector::Vertical);
    if (column.size() < kMinPieces) continue;
    std::erase(taken, crossing);
    taken.insert(taken.end(), column.begin(), column.end());
    return Merge(info, taken, crossing, "S3");
  }
  return nullptr;
}

}  // namespace Pebblegrid
