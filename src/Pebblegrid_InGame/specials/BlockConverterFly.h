#pragma once

#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/Targets.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Flies along a curve to one coloured piece and turns it into the kind that its parameter names. If that piece is
/// lost on the way it chooses another.
class BlockConverterFly : public Activate, public ITargetUser {
public:
  void Initialize(SlotObject* cell, const std::string& text, float delay, const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;

  /// Seconds of flight for each cell of the curve's length.
  float unitTime = 0.5f;

  DESCRIBE_DERIVED(BlockConverterFly, Activate, unitTime)

private:
  bool IsTargetMissing() const;
  bool IsTargetFar() const;
  void GetTarget();
  void GetBezierCenterPos();
  void GetSpeed();
  void DoBezierMove(float t);
  void Crush();
  Routine Despawn();

  BlockKey parameter;
  TargetNormalPtr target;
  Vec3 startPos{0};
  Vec3 centerPos{0};
  /// Seconds flown on this curve, and planned for it.
  float time = 0;
  float maxTime = 0;
};

}  // namespace Pebblegrid
