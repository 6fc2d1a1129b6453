/*
 * Builds the name entry dialog around one text field bound to inputName. Two buttons empty the
 * field through the same OnClickClear, and only Confirm goes to OnClickEnter; closing the dialog
 * takes the separate OnPopupClose path.
 */
#include "Ferrow/lobby/settings/PopupEnterName.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// Long enough for a name, short enough for a ranking row.
constexpr int kNameLimit = 12;

}  // namespace

Widget PopupEnterName::Compose() {
  // The field itself carries the length limit, so a 13th character is meant to be stopped while
  // typing, before OnClickEnter reads the name.
  return Dialog({.title = Term("Popup_Name_Title"), .onClose = &PopupEnterName::OnPopupClose, .width = 600},
                Plate(Tone::Calm, Icon("emoji/✏️", 100)), Paragraph(Term("Popup_Name_Desc")),
                Row(Field({.hint = Term("Popup_Name_Hint"), .characterLimit = kNameLimit})
                        .Name("NameInput")
                        .Wide()
                        .Bind(inputName),
                    IconButton(Tone::Quiet, "ui/icon_cross", &PopupEnterName::OnClickClear).Name("Clear"))
                    .Gap(Space::kTight)
                    .Wide(),
                Row(TextButton(Tone::Quiet, Term("Popup_Name_Clear"), &PopupEnterName::OnClickClear).Name("ClearAll"),
                    TextButton(Tone::Go, Term("Popup_Name_Confirm"), &PopupEnterName::OnClickEnter).Name("Confirm"))
                    .Gap(Space::kWide));
}
