/*
 * Refuses board input while a popup is current; without a popup manager the base check decides
 * alone.
 */
#include "Ferrow/level/FerrowInputAssistant.h"

#include "Larchway.Module.Template/popup/PopupManager.h"

bool FerrowInputAssistant::IsInputable() const {
  const PopupManager* popups = PopupManager::Find();
  return Pebblegrid::InputAssistant::IsInputable() && !(popups && popups->GetCurrentPopup());
}
