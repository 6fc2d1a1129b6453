#include "Pebblegrid_InGame/obstacles/Block_FuelTank.h"

#include "Pebblegrid_InGame/obstacles/Block_FuelBomb.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

/// A bomb that has gone off stays listed until the next frame, and is passed over.
void FeedFirstBomb() {
  const BlockKey key(Block_FuelBomb::kId);
  for (const BlockObject* piece : BoardManager::Instance().GetBlocks(key, true))
    if (auto* bomb = dynamic_cast<Block_FuelBomb*>(piece->info.get()); bomb && !bomb->IsSpent()) return bomb->AddFuel();
}

}  // namespace

REGISTER_BLOCK(Block_FuelTank);

bool Block_FuelTank::IsValidParameter(const std::string& parameter) const {
  return parameter.empty() || Text::ParseInt(parameter);
}

void Block_FuelTank::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  level = Text::ParseInt(parameter).value_or(1);
}

Routine Block_FuelTank::Crush(CrushInfo info) {
  ShowEffect("Crush");
  // The request keeps its power and its effect delay, with which the last hit goes on to the floor.
  level = std::max(0, level - info.power);
  if (level > 0) co_return BreakOrShowStage(info);
  info.despawnDelay = 0;
  Start(Block::Crush(std::move(info)));
  FeedFirstBomb();
}

}  // namespace Pebblegrid
