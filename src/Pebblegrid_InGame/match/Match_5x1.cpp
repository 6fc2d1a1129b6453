#include "Pebblegrid_InGame/match/Match_5x1.h"

namespace Pebblegrid {

MatchResultPtr Match_5x1::GetResult(ContinuousInfo& info) const {
  // Two runs on one line take five cells or more to join, so in a smaller group the runs that later patterns are given
  // do not depend on which were asked for here.
  if (info.pivots.size() < 5) return nullptr;
  for (const Vec2i& at : info.pivots)
    if (MatchResultPtr result = GetResultOfPivot(info, at)) return result;
  return nullptr;
}

MatchResultPtr Match_5x1::GetResultOfPivot(ContinuousInfo& info, Vec2i at) const {
  constexpr size_t kLength = 5;
  // The column and the row are kept apart, so holding both is safe.
  const Run& column = info.GetContinuousPivots(at, DirectionVector::Vertical);
  const Run& row = info.GetContinuousPivots(at, DirectionVector::Horizontal);
  const bool isColumn = column.size() >= kLength;
  const Run& line = isColumn ? column : row;
  const Run& across = isColumn ? row : column;
  if (line.size() < kLength) return nullptr;

  Cells taken(line.begin(), line.end());
  if (across.size() >= kMinPieces) taken.insert(taken.end(), across.begin(), across.end());
  return Merge(info, taken, at, "S4");
}

}  // namespace Pebblegrid
