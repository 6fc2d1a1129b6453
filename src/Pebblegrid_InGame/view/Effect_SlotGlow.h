#pragma once

#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/core/Routine.h"

namespace Platform {
class SpriteRenderer;
}

namespace Pebblegrid {

/// A glow on a cell that fades out over the creation delay.
class Effect_SlotGlow : public Effect {
public:
  Routine ActivateCoroutine() override;
  void OnDespawn() override;

  Ref<SpriteRenderer> sr;

  DESCRIBE_DERIVED(Effect_SlotGlow, Effect, sr)
};

}  // namespace Pebblegrid
