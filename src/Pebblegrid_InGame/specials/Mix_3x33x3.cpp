/*
 * Launches one large blast and holds both cells locked until its time is up.
 */
#include "Pebblegrid_InGame/specials/Mix_3x33x3.h"

#include "Pebblegrid_InGame/specials/AreaBreaker.h"
#include "Pebblegrid_InGame/specials/Launch.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {

Routine Mix_3x33x3::ActivateCoroutine() {
  co_await Open();
  DeletePieces();
  const auto& bomb = Launch<AreaBreaker>(slot->index, Activates::Special_3x3_3x3);
  // Both times are copied before the first wait, so the reference isn't used after it. A fuse of
  // 0.3 in a total of 1 leaves a second wait of 0.7.
  const float fuseSeconds = bomb.effectDelay;
  const float totalSeconds = bomb.despawnDelay;
  if (fuseSeconds > 0) co_await Seconds(fuseSeconds);
  Haptics::Play(HapticPreset::HeavyImpact);
  if (totalSeconds > 0) co_await Seconds(totalSeconds - fuseSeconds);
  SetStateTransform(false);
}

}  // namespace Pebblegrid
