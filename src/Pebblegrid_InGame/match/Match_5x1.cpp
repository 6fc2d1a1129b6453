#include "Pebblegrid_InGame/match/Match_5x1.h"

namespace Pebblegrid {

MatchResultPtr Match_5x1::GetResult(ContinuousInfo& info) const {
  for (const Vec2i& at : info.pivots)
    if (MatchResultPtr result = GetResultOfPivot(info, at)) return result;
  return nullptr;
}

MatchResultPtr Match_5x1::GetResultOfPivot(ContinuousInfo& info, Vec2i at) const {
  constexpr size_t kLength = 5;
  Cells line = info.GetContinuousPivots(at, DirectionVector::Vertical);
  Cells across = info.GetContinuousPivots(at, DirectionVector::Horizontal);
  if (line.size() < kLength) std::swap(line, across);
  if (line.size() < kLength) return nullptr;

  if (across.size() >= kMinPieces) line.insert(line.end(), across.begin(), across.end());
  return Merge(info, line, at, "S4");
}

}  // namespace Pebblegrid
