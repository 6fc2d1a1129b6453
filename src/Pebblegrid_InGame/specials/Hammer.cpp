/*
 * Plays a single blow on the chosen cell, with input locked from the start until two seconds after
 * it lands.
 */
#include "Pebblegrid_InGame/specials/Hammer.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr float kShakePower = 0.5f;
constexpr float kAfterBlowSeconds = 2;

}  // namespace

REGISTER_COMPONENT(Hammer);

Routine Hammer::ActivateCoroutine() {
  LockInput(true);
  // The crush is ordered before the wait and carries the same delay, so that it coincides with the
  // shake.
  if (pivot) pivot->info->OnCrush({.effectDelay = delayTime, .specialCrush = true});
  if (delayTime > 0) co_await Seconds(delayTime);
  Haptics::Play(HapticPreset::MediumImpact);
  InGameManager::Instance().CameraShake(kShakePower);
  co_await Seconds(kAfterBlowSeconds);
  LockInput(false);
  Despawn();
}

}  // namespace Pebblegrid
