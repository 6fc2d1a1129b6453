/*
 * Bursts a large bear into small ones at the first hit. Crush throws them first and waits for
 * that, then plays the burst and deletes the bear; goals are tracked under the small bear's id.
 */
#include "Pebblegrid_InGame/obstacles/Block_GummyBear_Big.h"

#include "Pebblegrid_InGame/obstacles/Block_GummyBear_Small.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/ThrowContents.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr int kSmallBearCount = 4;
constexpr float kBurstSeconds = 0.1f;

}  // namespace

REGISTER_BLOCK(Block_GummyBear_Big);

Block_GummyBear_Big::Block_GummyBear_Big()
    : Obstacle({.id = "O31", .footprint = Footprint::TwoByTwo, .touchSound = "ob_gummy_bear_touch"}) {}

std::string Block_GummyBear_Big::CollectKey() const { return std::string(Block_GummyBear_Small::kId); }

void Block_GummyBear_Big::AddTargetWeight(BlockObject& target) {
  // Draws targeting only while small bears are still wanted.
  if (InGameManager::Instance().IsMissionCountOverZero(BlockKey(CollectKey()))) target.targetWeight.Add(1);
}

Routine Block_GummyBear_Big::Crush(CrushInfo info) {
  ReduceHp(info);
  // The level is not checked, so one hit is enough. The throw starts from the bear's cell, so it
  // must come before the deletion.
  co_await ThrowContents(Cell()->index, Activates::Common_BlockConvert_Normal_All, kSmallBearCount, CollectKey());
  PlayState("Crush");
  Audio::PlaySound("ob_gummy_bear_crush_big");
  Haptics::Play(HapticPreset::LightImpact);
  ShowEffect("Crush");
  co_await Seconds(kBurstSeconds);
  obj->Delete(false);
}

}  // namespace Pebblegrid
