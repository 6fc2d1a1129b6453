/*
 * Lays out the account-connected message with its icon, text and single button; the button and the
 * dialog's close both go through OnPopupClose.
 */
#include "Ferrow/lobby/popups/PopupFacebookLogIn.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupFacebookLogIn::Compose() {
  return Dialog(
      {.title = Term("Popup_FacebookLogIn_Title"), .onClose = &PopupFacebookLogIn::OnPopupClose, .width = 560},
      Plate(Tone::Calm, Icon("emoji/👥", 96)), Paragraph(Term("Popup_FacebookLogIn_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupFacebookLogIn::OnPopupClose).Name("Ok"));
}
