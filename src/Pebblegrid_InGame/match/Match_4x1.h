#pragma once

#include "Pebblegrid_InGame/match/Match.h"

namespace Pebblegrid {

/// Four in a line: a line special that fires across it.
class Match_4x1 final : public Match {
public:
  std::string_view MatchID() const override { return "4x1"; }
  MatchResultPtr GetResult(ContinuousInfo& info) const override;

private:
  MatchResultPtr GetResultOfPivot(ContinuousInfo& info, Vec2i at) const;
};

}  // namespace Pebblegrid
