/*
 * Holds input locked while the shuffle assistant works, then despawns the booster.
 */
#include "Pebblegrid_InGame/specials/Shuffler.h"

#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr float kShuffleSeconds = 4;

}  // namespace

REGISTER_COMPONENT(Shuffler);

void Shuffler::SetTransform(SlotObject* chosen) {
  Booster::SetTransform(chosen);
  GetNode().SetLocalPosition(Vec3(0));
}

Routine Shuffler::ActivateCoroutine() {
  LockInput(true);
  if (delayTime > 0) co_await Seconds(delayTime);
  Haptics::Play(HapticPreset::Activate);
  InGameManager& game = InGameManager::Instance();
  // The shuffle is started on the game manager and not awaited, so the lock lasts a fixed time:
  // with a `delayTime` of 0.5, input returns after about 4.5 seconds, whether or not the shuffle
  // has ended.
  game.StartRoutine(game.shuffleAssistant->Shuffle(false, false));
  co_await Seconds(kShuffleSeconds);
  LockInput(false);
  Despawn();
}

}  // namespace Pebblegrid
