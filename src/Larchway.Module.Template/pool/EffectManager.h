#pragma once

#include <vector>

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/animation/Ease.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

/// Flies a pooled effect along a path given in viewport points, from 0 to 1 across the screen, and pools it again at
/// the end. Made on demand, it puts its effects on a canvas of its own above the popups, and turns points into places
/// there through the popup camera or a camera of its own for effects under the popups.
class EffectManager : public MonoSingleton<EffectManager> {
public:
  /// Starts at once and returns the effect, which stays hidden for `delay` seconds, then moves through the points
  /// over `duration` seconds (or stands at the one point that long), calls `callback`, and goes back to the pool
  /// `destroyDelay` seconds later. Null for no template or no point.
  Node* PlayEffect(const Template& effectObject, std::vector<Vec3> effectPath, float duration, float delay = 0,
                   float destroyDelay = 0, Ease easeType = Ease::OutCubic, Action callback = {}, bool isOnPopup = true);
  template <class T>
  T* PlayEffect(const Template& effectObject, std::vector<Vec3> effectPath, float duration, float delay = 0,
                float destroyDelay = 0, Ease easeType = Ease::OutCubic, Action callback = {}, bool isOnPopup = true) {
    Node* effect =
        PlayEffect(effectObject, std::move(effectPath), duration, delay, destroyDelay, easeType, callback, isOnPopup);
    return effect ? effect->Get<T>() : nullptr;
  }

  /// Where effects are put; its depth is that of every effect.
  Ref<Node> effectParent;
  Ref<Camera> effectCamera_OnPopup;
  Ref<Camera> effectCamera_UnderPopup;

protected:
  void Awake() override;

private:
  Routine Fly(Lease<Node> effect, std::vector<Vec3> effectPath, float duration, float delay, float destroyDelay,
              Ease easeType, Action callback, bool isOnPopup);
};
