/*
 * Fixes, at construction, how the waiting popup closes and overlaps others.
 */
#include "Ferrow/lobby/settings/PopupLoading_1.h"

PopupLoading_1::PopupLoading_1() {
  popupName = "PopupLoading_1";
  canBackButtonClose = false;
  useBackBlockClose = false;
  canOverlapPopup = true;
}
