#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A gummy bear that falls, swaps and goes at the first hit.
class Block_GummyBear_Small : public Obstacle {
public:
  static constexpr std::string_view kId = "O44";

  Block_GummyBear_Small();

  int GetMissionWeight() const override { return 1; }
  bool IsMapToolAutoTrackable() const override { return false; }
  void OnEnable() override;
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
