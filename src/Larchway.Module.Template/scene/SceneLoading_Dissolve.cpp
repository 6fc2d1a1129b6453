#include "Larchway.Module.Template/scene/SceneLoading_Dissolve.h"

#include "Platform/animation/Animator.h"
#include "Platform/render/Rendering.h"
#include "Platform/ui/Image.h"

void SceneLoading_Dissolve::Awake() {
  if (!image) image = GetNode().GetInChildren<Image>(Include::Inactive);
  if (Animator* animator = GetNode().Get<Animator>()) {
    animator->On("SetImageByScreenShot", this, [this] { SetImageByScreenShot(); });
    animator->On("EndLoading", this, [this] { EndLoading(); });
  }
}

void SceneLoading_Dissolve::SetImageByScreenShot() { StartRoutine(GrabScreen()); }

Routine SceneLoading_Dissolve::GrabScreen() {
  // The picture is of the frame as it was drawn, before anything of the switch changed it.
  co_await EndOfFrame();
  loadingTexture = Rendering::Screenshot();
  if (image) image->SetSprite(Sprite::FromTexture(loadingTexture));
}

void SceneLoading_Dissolve::EndLoading() {
  loadingTexture = {};
  if (image) image->SetSprite({});
}

// The picture of a whole screen is large; nothing keeps it once the transition is off.
void SceneLoading_Dissolve::OnDisable() { EndLoading(); }
