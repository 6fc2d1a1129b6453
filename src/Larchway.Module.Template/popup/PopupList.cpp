/*
 * Looks a kind up in the list, tolerating a list that is not loaded.
 */
#include "Larchway.Module.Template/popup/PopupList.h"

Template PopupList::GetPopup(E_Popup type) {
  const PopupList* list = Instance();
  return list ? list->dicPopupList.ValueOr(type) : Template();
}
