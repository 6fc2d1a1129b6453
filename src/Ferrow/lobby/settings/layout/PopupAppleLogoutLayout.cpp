/*
 * Builds a notice with a title, a calm icon plate, one paragraph and an OK button. The button and
 * the dialog's own close both run OnPopupClose, so acknowledging the notice and dismissing it are
 * the same act.
 */
#include "Ferrow/lobby/settings/PopupAppleLogout.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupAppleLogout::Compose() {
  return Dialog({.title = Term("Popup_AppleLogout_Title"), .onClose = &PopupAppleLogout::OnPopupClose, .width = 560},
                Plate(Tone::Calm, Icon("emoji/📱", 110)), Paragraph(Term("Popup_AppleLogout_Desc")),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupAppleLogout::OnPopupClose).Name("OK"));
}
