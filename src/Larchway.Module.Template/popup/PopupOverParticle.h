#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class ParticleSystem;
}

/// Draws the particles on its node at the top popup's order whenever they are shown, for a burst that a popup sets
/// off over itself. With no popup open their own order stands.
class PopupOverParticle : public Component {
public:
  Ref<ParticleSystem> particle;

private:
  void Awake() override;
  void OnEnable() override;
};
