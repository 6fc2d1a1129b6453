#pragma once

#include "Pebblegrid_InGame/match/Match.h"

namespace Pebblegrid {

/// Five or more in a line, with any run of three across the cell it is found from: the colour special.
class Match_5x1 final : public Match {
public:
  std::string_view MatchID() const override { return "5x1"; }
  MatchResultPtr GetResult(ContinuousInfo& info) const override;

private:
  MatchResultPtr GetResultOfPivot(ContinuousInfo& info, Vec2i at) const;
};

}  // namespace Pebblegrid
