/*
 * Sends one collect to the level under the piece's key, starting from where its node stands at the
 * call; without an object nothing is counted.
 */
#include "Pebblegrid_InGame/obstacles/DispenserObstacle.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

void DispenserObstacle::GiveItem(float delaySeconds, Vec3 flightEndOffset) {
  if (!obj) return;
  CollectInfo item(shared_from_this(), obj->GetNode().Position(), CollectType::Straight, flightEndOffset);
  item.delay = delaySeconds;
  InGameManager::Instance().Collect(CollectKey(), item);
}

}  // namespace Pebblegrid
