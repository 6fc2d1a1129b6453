#include "Pebblegrid_InGame/obstacles/floors/Floor_Paint.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Floor_Paint);

Floor_Paint::Floor_Paint()
    : PatchObstacle(
          {.id = "F2", .layer = Layer::Floor, .mobility = Mobility::FallsAndSwaps, .isHitByNeighbours = false}) {}

Block::AdvanceInfo Floor_Paint::GenerateAdvanceBlockIdInfo(const Mission& mission) const {
  return {BlockKey(*this), mission.count};
}

void Floor_Paint::AddTargetWeight(BlockObject&) {
  if (Cell()) Cell()->targetWeight.Add(-1);
}

void Floor_Paint::AddTargetWeight(const Mission&) {
  for (SlotObject* cell : BoardManager::Instance().slotList)
    if (cell->IsSpreadable()) cell->targetWeight.Add(TargetWeight::Param::Spread, 1);
}

void Floor_Paint::OnEnable() {
  // Paint that comes once the level is won counts for nothing, but it still joins the patch.
  for (const Direction side : {Direction::Down, Direction::DownLeft, Direction::Left})
    if (Block* paint = Neighbour(side)) paint->SetShape(*paint->View(), paint->Cell()->index);

  const GameState state = InGameManager::Instance().state;
  if (state != GameState::Play && state != GameState::Fail) return;
  // A spread lays paint on many cells in one frame; their bursts are one effect with a place for each.
  if (View()) BoardManager::Instance().ShowBurst(*Cell(), NamedEffect(*View(), "create"), obj->GetNode().Position());
  Audio::PlaySound("ob_paint_spread");
  CollectOne();
  OnDamaged({}, 1);
}

}  // namespace Pebblegrid
