#pragma once

#include "Larchway.Module.Template/popup/PopupManager.h"

/// Whether a popup is open, so that the top bar's counters ignore taps meant for it. Brings no popup stack into being.
inline bool IsPopupOpen() {
  const PopupManager* popups = PopupManager::Find();
  return popups && popups->GetCurrentPopup();
}
