#include "Larchway.Module.Template/popup/Popup.h"

#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"

namespace {

constexpr float kAnimationSeconds = 0.2f;
constexpr float kOpenFromScale = 0.5f;

ProcessState<Event<Popup&>> onCloseEvent;

}  // namespace

Event<Popup&>& Popup::OnCloseEvent() { return *onCloseEvent; }

void Popup::Awake() {
  Canvas& own = GetNode().GetOrAdd<Canvas>();
  own.overrideSorting = true;
  own.sortingLayer = PopupManager::PopupLayer();
  canvas = own;
  GetNode().GetOrAdd<GraphicRaycaster>();
  // The stack's own dimmer darkens the screen behind a popup and takes the taps there, so a kit dialog's dim is left
  // out: it would darken twice and keep every tap from the dimmer.
  if (Node* dim = GetNode().Find("Dialog/Dim")) dim->SetActive(false);
}

std::string Popup::PopupName() const { return popupName.empty() ? std::string(EnumName(type)) : popupName; }

void Popup::PlayOpenAnimation(Action end) {
  // A hide that has not finished yet would deactivate the popup that is now shown again.
  Tweens::Kill(GetNode());
  openAnimationEnd = std::move(end);
  OnOpenAnimationStart();
  if (!isOpenTweening) {
    // A popup hidden by its close animation is still shrunk.
    GetNode().SetLocalScale(1);
    OnOpenAnimationEnd();
    return;
  }
  OpenAnimation().RealTime().OnComplete(Guarded(Lease<Popup>(this), [this] { OnOpenAnimationEnd(); }));
}

void Popup::OnOpenAnimationEnd() {
  if (Action end = std::exchange(openAnimationEnd, nullptr)) end();
}

Tween Popup::OpenAnimation() {
  Node& node = GetNode();
  node.SetLocalScale(1);
  return Tweens::Sequence(node).Append(
      Tweens::Scale(node, kOpenFromScale, kAnimationSeconds).From().Ease(Ease::OutBack));
}

void Popup::PlayCloseAnimation(bool isRemove) {
  OnCloseAnimationStart();
  if (!isCloseTweening) return CloseAnimationEnd(isRemove);
  CloseAnimation().RealTime().OnComplete(
      Guarded(Lease<Popup>(this), [this, isRemove] { CloseAnimationEnd(isRemove); }));
}

Tween Popup::CloseAnimation() {
  Node& node = GetNode();
  node.SetLocalScale(1);
  return Tweens::Sequence(node).Append(Tweens::Scale(node, 0.0f, kAnimationSeconds).Ease(Ease::InBack));
}

void Popup::CloseAnimationEnd(bool isRemove) {
  OnCloseAnimationEnd();
  if (isRemove)
    ObjectGenerator::Instance().UnActiveObject(&GetNode());
  else
    GetNode().SetActive(false);
}

void Popup::PlayOpenSound() const {
  if (!openSoundID.empty()) Audio::PlaySound(openSoundID);
}

void Popup::PlayCloseSound() const {
  if (!closeSoundID.empty()) Audio::PlaySound(closeSoundID);
}

void Popup::SetSortingOrder(int order) { canvas->sortingOrder = order; }

int Popup::GetSortingOrder() const { return canvas->sortingOrder; }

void Popup::OnPopupClose() {
  PopupManager* manager = PopupManager::Find();
  if (!manager || manager->GetCurrentPopup() != this) return;
  OnCloseEvent().Raise(*this);
  // The popup may be pooled and reissued inside `Close`.
  const Action close = closeEvent;
  manager->Close();
  if (close) close();
}
