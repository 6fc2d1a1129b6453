#include "Pebblegrid_InGame/match/Match_4x1.h"

namespace Pebblegrid {

MatchResultPtr Match_4x1::GetResult(ContinuousInfo& info) const {
  // Like the line of five: a group this small holds one run a line at most, so skipping it changes no later result.
  if (info.pivots.size() < 4) return nullptr;
  for (const Vec2i& at : info.pivots)
    if (MatchResultPtr result = GetResultOfPivot(info, at)) return result;
  return nullptr;
}

MatchResultPtr Match_4x1::GetResultOfPivot(ContinuousInfo& info, Vec2i at) const {
  constexpr size_t kLength = 4;
  // Runs of a column and of a row are kept apart, so the column's stays as it is while the row's is asked for.
  if (const Run& column = info.GetContinuousPivots(at, DirectionVector::Vertical); column.size() >= kLength)
    return Merge(info, column, at, "S1", "H");
  if (const Run& row = info.GetContinuousPivots(at, DirectionVector::Horizontal); row.size() >= kLength)
    return Merge(info, row, at, "S1", "V");
  return nullptr;
}

}  // namespace Pebblegrid
