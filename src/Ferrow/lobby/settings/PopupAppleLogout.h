#pragma once

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// Tells the player that they have signed out of their platform account on this device; the progress on the device
/// stays.
class PopupAppleLogout : public Popup {
public:
  PopupAppleLogout();

  Kit::Widget Compose();

  /// Only while it is the top popup.
  void OnPopupClose() override;
};
