#pragma once

#include "Pebblegrid_InGame/match/Match.h"

namespace Pebblegrid {

/// Two runs of three that meet as an L, a T or a cross: the bomb.
class Match_3x3 final : public Match {
public:
  std::string_view MatchID() const override { return "3x3"; }
  MatchResultPtr GetResult(ContinuousInfo& info) const override;
};

}  // namespace Pebblegrid
