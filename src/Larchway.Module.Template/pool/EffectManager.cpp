/*
 * Takes an effect from the pool and drives it with a routine: hidden wait, flight, callback,
 * second wait, return to the pool. The routine holds the effect by a lease, which empties if
 * something else pools the effect first. It therefore looks at the lease after each wait, so as
 * not to touch an effect that may already have a new owner.
 */
#include "Larchway.Module.Template/pool/EffectManager.h"

#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PixelCamera.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Log.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/kit/Compose.h"

REGISTER_COMPONENT(EffectManager);

namespace {

/// Under the popup camera, so that effects under popups convert through a camera of their own.
constexpr int kUnderPopupCameraDepth = 90;

}  // namespace

void EffectManager::Awake() {
  MonoSingleton::Awake();
  if (Find() != this) return;

  if (!effectParent) {
    Node& canvas = Kit::MakeCanvas("EffectCanvas", &GetNode());
    canvas.Get<Canvas>()->sortingLayer = SortingLayer::Named("Top");
    // Effects never take a tap from the screen under them.
    canvas.Get<GraphicRaycaster>()->SetEnabled(false);
    effectParent = canvas;
  }
  if (!effectCamera_OnPopup) effectCamera_OnPopup = PopupManager::Instance().GetPopupCamera();
  if (!effectCamera_UnderPopup)
    effectCamera_UnderPopup = PixelCamera::Create("EffectCamera_UnderPopup", GetNode(), kUnderPopupCameraDepth);
}

Node* EffectManager::PlayEffect(const Template& effectObject, std::vector<Vec3> effectPath, float duration, float delay,
                                float destroyDelay, Ease easeType, Action callback, bool isOnPopup) {
  // Checked before the pool is asked, as `Fly` reads the first point without a check of its own.
  if (effectPath.empty()) {
    Log::Error("An effect needs at least one point of its path");
    return nullptr;
  }
  Node* effect = ObjectGenerator::Instance().GenerateObject(effectObject, effectParent);
  if (!effect) return nullptr;
  StartRoutine(
      Fly(effect, std::move(effectPath), duration, delay, destroyDelay, easeType, std::move(callback), isOnPopup));
  return effect;
}

Routine EffectManager::Fly(Lease<Node> effect, std::vector<Vec3> effectPath, float duration, float delay,
                           float destroyDelay, Ease easeType, Action callback, bool isOnPopup) {
  effect->SetActive(false);
  co_await Seconds(delay);
  if (!effect) co_return;
  effect->SetActive(true);

  const Camera& camera = isOnPopup ? *effectCamera_OnPopup : *effectCamera_UnderPopup;
  const float depth = effectParent->Position().z;
  // Only x and y come from the camera; z is that of `effectParent`, whichever camera is used.
  // Converting after the delay means the camera counts as it stands then.
  for (Vec3& point : effectPath) point = Vec3(Vec2(camera.ViewportToWorldPoint(point)), depth);

  effect->SetPosition(effectPath.front());
  if (effectPath.size() > 1) {
    // The effect already stands at the first point, so of points A, B and C the tween gets B and
    // C.
    std::vector<Vec3> onward(effectPath.begin() + 1, effectPath.end());
    co_await Tweens::Path(*effect, std::move(onward), duration, PathType::CatmullRom).Ease(easeType);
  } else {
    co_await Seconds(duration);
  }
  // An effect pooled in mid-flight ends here, and its callback is not called.
  if (!effect) co_return;

  if (callback) callback();
  co_await Seconds(destroyDelay);
  if (effect) ObjectGenerator::Instance().UnActiveObject(effect);
}
