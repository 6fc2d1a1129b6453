#pragma once

#include "Pebblegrid_InGame/obstacles/DispenserObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A camera that prints a photo for every special that reaches it, and shuts for good once the goal has enough.
class Block_Camera : public DispenserObstacle {
public:
  Block_Camera() : DispenserObstacle({.id = "O48", .isHitByNeighbours = false}, "blockCameraEnd") {}

  bool IsUnCrushable() const override { return true; }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override;
  /// Takes every special's hit at once, even a second one from the same action.
  Routine OnCrush(CrushInfo info) override;
  Routine Crush(CrushInfo info) override;

private:
  void OnEnd() override { Start(Close()); }
  Routine Close();
  void SendFilm();

  bool isDone = false;
  bool isCollecting = false;
};

}  // namespace Pebblegrid
