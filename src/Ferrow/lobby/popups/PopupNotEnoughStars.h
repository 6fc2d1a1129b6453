#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// Shown when a job costs more stars than the player has: levels earn stars, so its one button leads to the next
/// level, or to the lives popup when there are no lives to play it with.
class PopupNotEnoughStars : public Popup {
public:
  PopupNotEnoughStars();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  void OnClickContinueBtn();
};
