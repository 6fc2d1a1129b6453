/*
 * Builds the dialog that stands in for a platform service: title, message and pictogram are bound
 * to members that differ by use, while the three buttons lead to handlers for failing, cancelling
 * and succeeding.
 */
#include "Platform/services/SimulatedDialog.h"
#include "Platform/ui/kit/Kit.h"

namespace Platform {

using namespace Kit;

Widget SimulatedDialog::Compose() {
  return Dialog(
      {.title = Bind(txtTitle), .tone = Tone::Calm, .ribbonTone = Tone::Special},
      Plate(Tone::Calm, Icon("emoji/🧪", 96).Name("Pictogram").Bind(imgPictogram)), Paragraph(Bind(txtMessage)),
      Note(Term("Simulated_Notice")),
      Row(TextButton(Tone::Danger, Term("Simulated_Fail"), &SimulatedDialog::OnClickFail).Name("Fail").Wide(),
          TextButton(Tone::Quiet, Term("Simulated_Cancel"), &SimulatedDialog::OnClickCancel).Name("Cancel").Wide(),
          TextButton(Tone::Go, Term("Simulated_Succeed"), &SimulatedDialog::OnClickSucceed).Name("Succeed").Wide()));
}

}  // namespace Platform
