/*
 * Lays the notice out as a dialog whose own close action and Ok button both lead to
 * `OnPopupClose`, and binds `textDesc` to the paragraph.
 */
#include "Larchway.Module.Template/popup/TemplatePopupNotice.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget TemplatePopupNotice::Compose() {
  return Dialog({.title = Term("Popup_Notice_Title"), .onClose = &TemplatePopupNotice::OnPopupClose, .width = 560},
                Paragraph(Bind(textDesc)).Name("Desc"),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &TemplatePopupNotice::OnPopupClose).Name("Ok"));
}
