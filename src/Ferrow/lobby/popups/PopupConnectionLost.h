#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// Says that the game lost its connection in a way it cannot recover from in place. However it is closed, the game
/// starts again from its title, which logs in afresh.
class PopupConnectionLost : public Popup {
public:
  PopupConnectionLost();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  void OnPopupClose() override;
};
