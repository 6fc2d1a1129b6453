#pragma once

#include "Pebblegrid_InGame/obstacles/ColorCollector.h"
#include "Pebblegrid_InGame/obstacles/Facing.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A mower, two cells long, that drives off across the board once it has had its fill of one colour. Its parameter is
/// direction, colour and count, as in "U-R-10".
class Block_LawnMower : public ColorCollector {
public:
  using Direction = Facing;

  Block_LawnMower();

  std::string Parameter() const override;
  bool IsAttactedAtSlot() const override { return true; }
  std::vector<Vec2i> InitialShape() const override { return {{0, 0}, StepOf(direction)}; }

  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnEnable() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override;
  Routine Crush(CrushInfo info) override;

  Direction direction = Direction::U;

  DESCRIBE_DERIVED(Block_LawnMower, Block, direction, color)

private:
  Vec3 FlightTarget() const override;
  void OnFlightLanded(bool isLast) override;
  void SetDirection(ResourceObject& view) const;
  void CreateCollectEffect() const;
};

}  // namespace Pebblegrid
