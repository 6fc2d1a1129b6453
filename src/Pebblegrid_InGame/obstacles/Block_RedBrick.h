#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// An ivy-grown wall, two cells by two. When it falls, grass grows on its cells and on the ring around them.
class Block_RedBrick : public HitPointObstacle {
public:
  Block_RedBrick();

  int GetMissionWeight() const override;
  using Block::GenerateAdvanceBlockIdInfo;
  AdvanceInfo GenerateAdvanceBlockIdInfo() const override;

  void OnEnable() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override;
  Routine Crush(CrushInfo info) override;

private:
  static bool IsInsideBlock(Vec2i offset);
  /// Grows one cell's grass. Static, since it outlasts the wall.
  static Routine CreateBlockDelay(Vec2i pos, std::string grassId, float delay);

  /// The hits that a full wall would have taken to get here, from 0 to 5.
  int Wear() const;
  void Regrow() const;
};

}  // namespace Pebblegrid
