/*
 * Builds a hidden overlay unless one was assigned, then shows and hides it by fading one canvas
 * group. A fade-out leaves the node active until it completes, so `IsLoading` stays true through
 * it.
 */
#include "Larchway.Module.Template/loading/Loading.h"

#include "Larchway.Module.Template/loading/OverlayCanvas.h"
#include "Platform/animation/Tweens.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"

void Loading::Awake() {
  MonoSingleton::Awake();
  if (loadingUI || Find() != this) return;
  Node& canvas = MakeOverlayCanvas("LoadingCanvas", GetNode(), OverlayOrder::Loading);
  Node& overlay = Node::CreateInactive("Loading", &canvas);
  Kit::Compose(overlay, [this] { return Compose(); });
  loadingUI = &overlay.GetOrAdd<CanvasGroup>();
}

bool Loading::IsLoading() const { return loadingUI && loadingUI->GetNode().IsActiveInHierarchy(); }

void Loading::ShowLoading(const std::string& msg) {
  if (loadingText) loadingText->SetText(msg);
  if (IsLoading()) return;
  CanvasGroup& group = *loadingUI;
  Tweens::Kill(group);
  group.alpha = 0;
  group.GetNode().SetActive(true);
  Tweens::Fade(group, 1, kFadeInSeconds);
}

void Loading::HideLoading() {
  if (!IsLoading()) return;
  CanvasGroup& group = *loadingUI;
  Tweens::Kill(group);
  // The time scales with what is left to fade: from alpha 0.5 it takes 0.1 seconds, and only then
  // is the node switched off.
  Tweens::Fade(group, 0, kFadeOutSeconds * group.alpha).RealTime().OnComplete([overlay = Ref<Node>(group.GetNode())] {
    if (overlay) overlay->SetActive(false);
  });
}
