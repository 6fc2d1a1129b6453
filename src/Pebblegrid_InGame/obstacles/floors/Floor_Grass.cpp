#include "Pebblegrid_InGame/obstacles/floors/Floor_Grass.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kFloorSortingOrder = -100;

}  // namespace

REGISTER_BLOCK(Floor_Grass);

void Floor_Grass::SetShape(ResourceObject& view, Vec2i pos) {
  WearingFloor::SetShape(view, pos);
  SpriteAssistant* sprites = view.SpriteAssistant();
  if (!sprites) return;
  // Taller grass, and its shadow, lie over the shorter grass beside it.
  const int order = kFloorSortingOrder + std::clamp(level, 1, kStageCount);
  sprites->SetSortingOrder(order, 0);
  sprites->SetSortingOrder(order - 1, 1);
}

Routine Floor_Grass::Crush(CrushInfo info) {
  ShowStageEffect();
  Audio::PlaySound(fmt::format("ob_grass_{}", std::clamp(level, 1, kStageCount)));
  ReduceHp(info);
  // A piece that is crushed on it gives its own impact.
  if (Cell() && !Cell()->Blocks[Layer::Block]) Vibrate(info);
  WearOff(info);
  co_return;
}

void Floor_Grass::ResetLevel() {
  level = kFullLevel;
  if (View() && Cell()) SetShape(*View(), Cell()->index);
}

}  // namespace Pebblegrid
