/*
 * Builds the dialog for a failed sign-in from an icon, a text and one button. The dialog's own
 * close and the Ok button both go through `OnPopupClose`.
 */
#include "Ferrow/data/social/PopupFacebookLogInFailed.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupFacebookLogInFailed::Compose() {
  return Dialog({.title = Term("Popup_SocialLogInFailed_Title"),
                 .onClose = &PopupFacebookLogInFailed::OnPopupClose,
                 .width = 560},
                Plate(Tone::Calm, Icon("emoji/👥", 96)), Paragraph(Term("Popup_SocialLogInFailed_Desc")).Name("Desc"),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupFacebookLogInFailed::OnPopupClose).Name("Ok"));
}
