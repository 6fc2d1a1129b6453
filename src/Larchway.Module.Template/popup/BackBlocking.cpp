/*
 * Builds the dimmer's template in code and drives the alpha of its image. `SetBackBlock` ties a
 * dimmer to its popup and fades it in; `CloseBackBlock` fades it out, and only when that ends does
 * `FadeEnd` pool or hide it.
 */
#include "Larchway.Module.Template/popup/BackBlocking.h"

#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Image.h"

Template BackBlocking::MakeTemplate() {
  return Template("BackBlocking", [](Node& root) {
    RectTransform::Of(root).Stretch();
    Canvas& canvas = root.Add<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayer = PopupManager::PopupLayer();
    root.Add<GraphicRaycaster>();
    Image& image = root.Add<Image>();
    image.SetSprite(Sprite::White());
    BackBlocking& dimmer = root.Add<BackBlocking>();
    dimmer.image = image;
    dimmer.canvas = canvas;
  });
}

void BackBlocking::SetBackBlock(Popup& owner, int order) {
  popup = owner;
  // Doubling leaves an odd order free above each dimmer: order 3 gives 6, and order 4 gives 8.
  canvas->sortingOrder = 2 * order;
  image->raycastTarget = owner.useBackBlockRayCastTarget;
  // The pool sets the position when it hands the dimmer out, after the template's own stretch, so
  // it is stretched again.
  RectTransform::Of(GetNode()).Stretch();
  OpenBackBlock();
}

void BackBlocking::OpenBackBlock() {
  Tweens::Kill(*image);
  const Color full = popup ? popup->colorBackBlock : image->color;
  image->color = full.WithAlpha(0);
  Tweens::Fade(*image, full.a, kFadeSeconds).RealTime();
}

void BackBlocking::CloseBackBlock(bool isRemove) {
  Tweens::Kill(*image);
  // The lease is empty if the dimmer was pooled meanwhile, so a late end cannot hide it from its
  // next owner.
  Tweens::Fade(*image, 0, kFadeSeconds).RealTime().OnComplete([dimmer = Lease<BackBlocking>(this), isRemove] {
    if (dimmer) dimmer->FadeEnd(isRemove);
  });
}

void BackBlocking::FadeEnd(bool isRemove) {
  if (isRemove)
    ObjectGenerator::Instance().UnActiveObject(&GetNode());
  else
    GetNode().SetActive(false);
}

void BackBlocking::OnClickBackBlock() {
  if (PopupManager* manager = PopupManager::Find()) manager->CloseByBackBlock();
}

void BackBlocking::OnPointerClick(const PointerEvent&) { OnClickBackBlock(); }
