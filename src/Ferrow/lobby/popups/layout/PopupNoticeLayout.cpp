/*
 * Lays out the notice with labels left for SetNoticeDesc to fill; both ways to close go through
 * OnClose.
 */
#include "Ferrow/lobby/popups/PopupNotice.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupNotice::Compose() {
  return Dialog({.title = Bind(textTitle), .onClose = &PopupNotice::OnClose, .width = 600},
                Paragraph(Bind(textDesc)).Name("Desc"),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupNotice::OnClose).Name("Ok"));
}
