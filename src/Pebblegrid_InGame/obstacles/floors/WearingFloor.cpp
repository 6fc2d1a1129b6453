#include "Pebblegrid_InGame/obstacles/floors/WearingFloor.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

/// Mail hands its hits down to the floor.
constexpr std::string_view kMailId = "O3";

}  // namespace

// A floor stays in its cell; the mobility only says that it hinders neither a fall nor a swap.
WearingFloor::WearingFloor(std::string_view id)
    : HitPointObstacle(
          {.id = id, .layer = Layer::Floor, .mobility = Mobility::FallsAndSwaps, .isHitByNeighbours = false}) {}

void WearingFloor::AddTargetWeight(BlockObject& target) {
  const BlockObject* above = target.slot ? target.slot->Blocks[Layer::Block] : nullptr;
  if (!above || above->info->IsCommonBlock() || above->info->BlockID() == kMailId) Block::AddTargetWeight(target);
}

void WearingFloor::ShowStageEffect() const {
  if (level >= 1 && level <= kStageCount) ShowEffect(fmt::format("{}-Crush", level));
}

void WearingFloor::WearOff(const CrushInfo& info) {
  BreakOrShowStage({.id = info.id, .block = info.block, .spreadBlock = info.spreadBlock});
}

}  // namespace Pebblegrid
