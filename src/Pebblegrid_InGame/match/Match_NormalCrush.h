#pragma once

#include "Pebblegrid_InGame/match/Match.h"

namespace Pebblegrid {

/// Three in a line, which just crush. A vertical three is found only from one of its own cells.
class Match_NormalCrush final : public Match {
public:
  std::string_view MatchID() const override { return "N"; }
  MatchResultPtr GetResult(ContinuousInfo& info) const override;
  std::vector<Cells> HintablePosition() const override;
};

}  // namespace Pebblegrid
