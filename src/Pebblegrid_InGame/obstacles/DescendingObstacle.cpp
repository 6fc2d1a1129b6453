/*
 * Passes hits down to the block beneath, and starts its own destruction once it settles with no
 * connected cell below. Until then it adds target weight to the pieces in its way.
 */
#include "Pebblegrid_InGame/obstacles/DescendingObstacle.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr float kLeaveSeconds = 0.05f;

}  // namespace

DescendingObstacle::DescendingObstacle(std::string_view id, std::string_view touchSound)
    : Obstacle({.id = id, .mobility = Mobility::FallsAndSwaps, .isHitByNeighbours = false, .touchSound = touchSound}) {}

Routine DescendingObstacle::OnCrush(CrushInfo info) {
  info.nearCrush = false;
  // The board runs the floor's routine, so it does not depend on this piece staying.
  if (const BlockObject* floor = Cell() ? Cell()->Blocks.Beneath(Layer()) : nullptr)
    BoardManager::Instance().StartRoutine(floor->info->OnCrush(std::move(info)));
  co_return;
}

void DescendingObstacle::OnStateChange(BlockState state) {
  if (state != BlockState::Normal || level <= 0 || !Cell() || Cell()->connectedSlots[Direction::Down]) return;
  Audio::PlaySound("ob_mail_out");
  Start(Block::Crush({.despawnDelay = kLeaveSeconds}));
  Haptics::Play(HapticPreset::LightImpact);
}

void DescendingObstacle::AddTargetWeight(BlockObject&) {
  if (!Cell() || !InGameManager::Instance().IsMissionBlock(*this)) return;
  // The walk stops at the first empty cell or the end of the column: above two filled cells, a gap
  // and a third, only the two gain 1. Unsearchable cells and other descending pieces are passed
  // over without ending it.
  for (const SlotObject* cell = Cell()->connectedSlots[Direction::Down]; cell && !cell->IsSlotEmpty();
       cell = cell->connectedSlots[Direction::Down]) {
    BlockObject& top = *cell->Blocks.Top();
    if (cell->IsSearchable() && !dynamic_cast<const DescendingObstacle*>(top.info.get())) top.targetWeight.Add(1);
  }
}

}  // namespace Pebblegrid
