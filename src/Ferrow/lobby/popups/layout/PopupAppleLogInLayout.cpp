/*
 * Lays out the sign-in message with its icon, text and single button; the dialog's close and the
 * button share OnPopupClose, so both end alike.
 */
#include "Ferrow/lobby/popups/PopupAppleLogIn.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupAppleLogIn::Compose() {
  return Dialog({.title = Term("Popup_AppleLogIn_Title"), .onClose = &PopupAppleLogIn::OnPopupClose, .width = 560},
                Plate(Tone::Calm, Icon("emoji/🔑", 96)), Paragraph(Term("Popup_AppleLogIn_Desc")).Name("Desc"),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupAppleLogIn::OnPopupClose).Name("Ok"));
}
