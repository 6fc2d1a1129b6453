#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// For a player who once refused notifications and now wants them: the game may no longer ask, so this sends the
/// player to the system's settings for the game.
class PopupNotifications_ON : public Popup {
public:
  PopupNotifications_ON();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  void OnClickGoToOperatingSystemSetting();
};
