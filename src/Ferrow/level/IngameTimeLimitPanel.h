#pragma once

#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Platform/core/Object.h"

namespace Platform {
class Slider;
}

/// The clock of a time-limited level: minutes and seconds, and a bar that empties as the time runs out.
class IngameTimeLimitPanel : public Pebblegrid::IngameModePanel {
public:
  /// `param` is the seconds left.
  void UpdateState(int param) override;
  /// Where the clock is on the board, for effects that fly to it.
  Vec3 GetUIPosition() override;

  /// Full at 60 seconds. The clock's text is the base's `text`.
  Ref<Slider> fillImage;

  DESCRIBE_DERIVED(IngameTimeLimitPanel, Pebblegrid::IngameModePanel, fillImage)
};
