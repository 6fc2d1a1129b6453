#pragma once

#include "Pebblegrid_InGame/obstacles/Facing.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/animation/Tween.h"
#include "Platform/core/Routine.h"

namespace Platform {
class SpriteRenderer;
}

namespace Pebblegrid {

/// A strip of liquorice that loses its far end at every hit. Its parameter is a direction and a length, as in "U_3".
class Block_Liquorice : public Obstacle {
public:
  using Direction = Facing;

  Block_Liquorice();

  std::string Parameter() const override;
  bool IsValidParameter(const std::string& parameter) const override;
  bool IsAttactedAtSlot() const override { return true; }
  std::vector<Vec2i> InitialShape() const override;
  int GetMissionWeight() const override { return size; }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;

  Direction direction = Direction::U;
  /// Its length in cells at the start.
  int size = 0;

  DESCRIBE_DERIVED(Block_Liquorice, Block, direction, size)

private:
  void SetDirection(SpriteRenderer& renderer) const;
  static void SetSize(const ResourceObject& view, float cells);
  /// How many cells long it is without its far end.
  int LengthAfterBite() const;
  void BiteOff(const CrushInfo& info);

  /// Hits that arrive while one is being played are lost.
  bool isCrushing = false;
  Tween shrinking;
};

}  // namespace Pebblegrid
