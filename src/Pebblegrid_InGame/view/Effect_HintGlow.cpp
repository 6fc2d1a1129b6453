/*
 * Replaces the base activation with a routine that polls the hint once a frame, so neither the
 * creation delay nor `activeList` plays a part here.
 */
#include "Pebblegrid_InGame/view/Effect_HintGlow.h"

#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(Effect_HintGlow);

Routine Effect_HintGlow::ActivateCoroutine() {
  float shown = 0;
  // The wait comes before the test, so the glow lasts at least until the next frame.
  do {
    co_await NextFrame();
    shown += Time::Delta();
  } while (shown <= despawndelay && InGameManager::Instance().hintAssistant->IsCurrentHintExist());
  OnDespawn();
}

}  // namespace Pebblegrid
