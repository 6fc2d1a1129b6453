#pragma once

#include "Pebblegrid_InGame/obstacles/DispenserObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A piggy bank that gives a coin for every hit, and stays on the board, asleep, once the goal has enough.
class Block_Post : public DispenserObstacle {
public:
  Block_Post() : DispenserObstacle({.id = "O6"}, "blockPostEnd") {}

  bool IsUnCrushable() const override { return true; }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override;
  Routine Crush(CrushInfo info) override;

private:
  void OnEnd() override { ShowChangeState(); }
  void ShowChangeState();

  bool isDone = false;
};

}  // namespace Pebblegrid
