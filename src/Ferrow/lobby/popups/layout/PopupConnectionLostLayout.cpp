/*
 * Lays out the lost-connection message; the dialog's close and the button both call the
 * OnPopupClose override, so either one restarts the game.
 */
#include "Ferrow/lobby/popups/PopupConnectionLost.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupConnectionLost::Compose() {
  return Dialog(
      {.title = Term("Popup_ConnectionLost_Title"), .onClose = &PopupConnectionLost::OnPopupClose, .width = 600},
      Plate(Tone::Calm, Icon("emoji/📡", 110)), Paragraph(Term("Popup_ConnectionLost_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_ConnectionLost_Restart"), &PopupConnectionLost::OnPopupClose).Name("Restart"));
}
