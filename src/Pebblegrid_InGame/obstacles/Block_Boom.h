#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large bomb that crushes the whole board at its third hit. It recovers after any move that leaves it alone.
class Block_Boom : public HitPointObstacle {
public:
  Block_Boom();

  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override;
  void OnJoinBoard() override;
  void OnLeaveBoard() override { moveSubscription.Cancel(); }
  Routine Crush(CrushInfo info) override;

private:
  Routine Explode(CrushInfo info);
  void BlastBoard() const;
  Routine RecoverIfLeftAlone(int moveTotal);

  Subscription moveSubscription;
  /// How many moves had been made at its last hit.
  int oldTotalMoveCount = 0;
};

}  // namespace Pebblegrid
