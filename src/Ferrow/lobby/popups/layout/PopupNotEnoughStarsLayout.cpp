/*
 * Lays out the short-of-stars message; the dialog's close merely dismisses it, while the button
 * goes through OnClickContinueBtn towards a level or the lives popup.
 */
#include "Ferrow/lobby/popups/PopupNotEnoughStars.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupNotEnoughStars::Compose() {
  return Dialog(
      {.title = Term("Popup_NotEnoughStars_Title"), .onClose = &PopupNotEnoughStars::OnPopupClose, .width = 600},
      Plate(Tone::Calm, Icon("ui/star", 110)), Paragraph(Term("Popup_NotEnoughStars_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_NotEnoughStars_Play"), &PopupNotEnoughStars::OnClickContinueBtn)
          .Name("Continue"));
}
