#include "Pebblegrid_InGame/obstacles/Block_ArmorPinata.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kArmouredLevel = 4;

}  // namespace

REGISTER_BLOCK(Block_ArmorPinata);

Block_ArmorPinata::Block_ArmorPinata()
    : HitPointObstacle({.id = "O22",
                        .footprint = Footprint::TwoByTwo,
                        .mobility = Mobility::Falls,
                        .level = kArmouredLevel,
                        .touchSound = "ob_armor_pinata_touch"}) {}

void Block_ArmorPinata::OnNearCrush(CrushInfo info) {
  // The request stays a near crush, so a pinata that bursts from it hits its own neighbours.
  if (level < kArmouredLevel) Start(OnCrush(std::move(info)));
}

Routine Block_ArmorPinata::Crush(CrushInfo info) {
  ReduceHp(info);
  const int stage = std::min(level, kArmouredLevel - 1);
  ShowEffect(std::to_string(stage));
  PlayState("Crush");
  Vibrate(info);
  BreakOrShowStage(info);
  Audio::PlaySound(fmt::format("ob_armor_pinata_{}", kArmouredLevel - stage));
  co_return;
}

}  // namespace Pebblegrid
