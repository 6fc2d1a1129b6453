/*
 * Wears the jar down over six levels and sends out a volley of missiles when the level reaches
 * zero. Each hit picks its sound and effect from the level that is left.
 */
#include "Pebblegrid_InGame/obstacles/Block_BoomerangJar.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/specials/GuidedMissile.h"
#include "Pebblegrid_InGame/specials/Launch.h"

namespace Pebblegrid {
namespace {

constexpr int kWholeLevel = 6;
constexpr int kMissileCount = 6;

}  // namespace

REGISTER_BLOCK(Block_BoomerangJar);

Block_BoomerangJar::Block_BoomerangJar()
    : HitPointObstacle({.id = "O25",
                        .footprint = Footprint::TwoByTwo,
                        .mobility = Mobility::Falls,
                        .level = kWholeLevel,
                        .touchSound = "ob_boomerang_jar_touch"}) {}

Routine Block_BoomerangJar::Crush(CrushInfo info) {
  ReduceHp(info);
  // Level 5 gives sound 1 and Crush-5, and level 0 gives sound 6 and Crush-0. The cap keeps the
  // sound number from falling to 0.
  const int stage = std::min(level, kWholeLevel - 1);
  Audio::PlaySound(fmt::format("ob_boomerang_bottle_{}", kWholeLevel - stage));
  ShowEffect(fmt::format("Crush-{}", stage));
  Vibrate(info);
  // The launch reads the cell and the view, so it comes before the jar breaks.
  if (level > 0)
    PlayState("Crush");
  else
    LaunchMissiles();
  BreakOrShowStage(info);
  co_return;
}

void Block_BoomerangJar::LaunchMissiles() const {
  if (!Cell()) return;
  for (int point = 1; point <= kMissileCount; ++point) {
    // The view needs children named "1" to "6" as starting points.
    const Vec3 start = (*View()->Entity())[std::to_string(point)]->Position();
    Launch<GuidedMissile>(Cell()->index, Activates::Special_2x2).SetStartPosition(start);
  }
}

}  // namespace Pebblegrid
