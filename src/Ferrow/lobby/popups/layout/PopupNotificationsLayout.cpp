/*
 * Lays out the prompt with its two answers. The dialog's close and the quiet button are the same
 * refusal, and only the other leads to the system's question; Init replaces the reward wording as
 * needed.
 */
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupNotifications::Compose() {
  return Dialog({.title = Term("Popup_Push_Title"), .onClose = &PopupNotifications::OnClickClose, .width = 600},
                Plate(Tone::Calm, Icon("emoji/🔔", 110)),
                Paragraph(Term("Popup_Push_Desc_Reward").Bind(textDesc)).Name("Desc"),
                Row(TextButton(Tone::Quiet, Term("Popup_Push_Later"), &PopupNotifications::OnClickClose).Name("Later"),
                    TextButton(Tone::Go, Term("Popup_Push_Agree"), &PopupNotifications::OnClickAgree).Name("Agree"))
                    .Gap(Space::kWide));
}
