/*
 * Builds a small waiting dialog with no close handler and no button, so nothing in its layout lets
 * the player dismiss it.
 */
#include "Ferrow/lobby/settings/PopupLoading_1.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupLoading_1::Compose() {
  return Dialog({.width = 360}, Icon("emoji/⏳", 90), Line(Term("Popup_Loading_Wait")));
}
