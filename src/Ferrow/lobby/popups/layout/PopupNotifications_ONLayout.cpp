/*
 * Lays out the way to the system's settings; the dialog's close only dismisses the popup, while
 * the button closes it and then opens those settings.
 */
#include "Ferrow/lobby/popups/PopupNotifications_ON.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupNotifications_ON::Compose() {
  return Dialog(
      {.title = Term("Popup_PushOn_Title"), .onClose = &PopupNotifications_ON::OnPopupClose, .width = 600},
      Plate(Tone::Calm, Icon("emoji/🔕", 110)), Paragraph(Term("Popup_PushOn_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_PushOn_Settings"), &PopupNotifications_ON::OnClickGoToOperatingSystemSetting)
          .Name("Settings"));
}
