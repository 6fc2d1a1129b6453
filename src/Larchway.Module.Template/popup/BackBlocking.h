#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/PointerHandlers.h"

namespace Platform {
class Canvas;
class Image;
}  // namespace Platform

class Popup;

/// The dimmer behind a popup: a full-screen image in the popup's `colorBackBlock`, on a canvas of its own just under
/// the popup. A tap on it goes to the stack, which hands it to the top popup.
class BackBlocking : public Component, public ClickHandler {
public:
  static constexpr float kFadeSeconds = 0.3f;

  /// The dimmer that the stack takes from the pool.
  static Template MakeTemplate();

  /// Belongs to `owner` from now on and sorts at twice `order`, then fades in.
  void SetBackBlock(Popup& owner, int order);
  /// Fades in from clear to the popup's colour.
  void OpenBackBlock();
  /// Fades out, and then goes back to the pool when `isRemove`, else is only hidden.
  void CloseBackBlock(bool isRemove);
  void OnClickBackBlock();
  void OnPointerClick(const PointerEvent& event) override;

  Ref<Popup> popup;
  Ref<Image> image;
  Ref<Canvas> canvas;

private:
  void FadeEnd(bool isRemove);
};
