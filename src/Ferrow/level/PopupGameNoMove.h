#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/animation/Animator.h"
#include "Platform/ui/kit/Widget.h"

/// The banner that says the moves have run out. It shows for as long as its "Open" clip lasts and then closes itself
/// with its "Close" clip; the level controller waits for it to be gone before it offers the continue.
class PopupGameNoMove : public Popup {
public:
  PopupGameNoMove();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  /// A second request while the banner is already closing changes nothing.
  void OnPopupClose() override;

  Ref<Animator> anim;
  bool isClosing = false;

private:
  Routine CloseWhenShown();
  Routine PlayClose();
};
