#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A bag that falls and swaps, opens hit by hit, and leaves a random special in its cell.
class Block_BoosterBag : public HitPointObstacle {
public:
  Block_BoosterBag();

  /// Every run draws a new content from the board's stream.
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnEnable() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;

private:
  void ReleaseContent(CrushInfo info);
  Routine Flash();

  /// The key of the special inside.
  std::string randomBlock;
};

}  // namespace Pebblegrid
