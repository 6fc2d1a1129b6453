#pragma once

#include "Pebblegrid_InGame/match/Match.h"

namespace Pebblegrid {

/// A square of four, with every equal piece that touches its sides: the missile.
class Match_2x2 final : public Match {
public:
  std::string_view MatchID() const override { return "2x2"; }
  MatchResultPtr GetResult(ContinuousInfo& info) const override;

private:
  /// The cells of the group that touch the square whose lower left cell is `corner`.
  static Cells GetSubPivotSlots(const ContinuousInfo& info, Vec2i corner);
};

}  // namespace Pebblegrid
