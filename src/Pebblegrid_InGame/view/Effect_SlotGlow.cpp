/*
 * Sets the glow to full alpha, fades it to 0 over `createDelay` and despawns it, at once if there
 * is no delay.
 */
#include "Pebblegrid_InGame/view/Effect_SlotGlow.h"

#include "Platform/animation/Tweens.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(Effect_SlotGlow);

Routine Effect_SlotGlow::ActivateCoroutine() {
  sr->color.a = 1;
  if (createDelay > 0) {
    Tweens::Fade(*sr, 0, createDelay);
    co_await Seconds(createDelay);
  }
  OnDespawn();
}

void Effect_SlotGlow::OnDespawn() {
  // An early despawn would otherwise leave the fade running on the sprite.
  Tweens::Kill(sr);
  Effect::OnDespawn();
}

}  // namespace Pebblegrid
