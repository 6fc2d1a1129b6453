/*
 * Builds the dialog that PopupAccountDelete's code then drives by list position. Bind fills
 * pnPopup, pnUI and sprBtn in the order of the widgets, and ShowStep and ShowReady pick from them
 * by index. Reordering or inserting a bound widget therefore changes which page or button face
 * shows.
 */
#include "Ferrow/lobby/settings/PopupAccountDelete.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kPictogramSize = 110;
// Room for the longest confirmation word, DELETE with 6 characters, and for some mistyping.
constexpr int kConfirmLimit = 12;

}  // namespace

Widget PopupAccountDelete::Compose() {
  // Bound first, so it is pnPopup[0], the page of step 0.
  const Widget first =
      Column(Plate(Tone::Danger, Icon("emoji/⚠️", kPictogramSize)), Paragraph(Term("Pop_AccountDeletion_Desc_1")),
             TextButton(Tone::Danger, Term("Pop_AccountDeletion_Continue"), &PopupAccountDelete::OnClickStep1)
                 .Name("Step1"))
          .Gap(Space::kNormal)
          .Wide()
          .Name("FirstPage")
          .Bind(pnPopup);

  // The delete button looks locked until the word is typed; a press then only repeats what is missing.
  const Widget deleteFace =
      Stack(Picture("ui/button")
                .Stretch()
                .Tune<Image>([](Image& face) { face.SetSprite(Theme::Toned("button", Tone::Quiet)); })
                .Name("Disabled")
                .Bind(sprBtn),
            Picture("ui/button")
                .Stretch()
                .Tune<Image>([](Image& face) { face.SetSprite(Theme::Toned("button", Tone::Danger)); })
                .Name("Enabled")
                .Bind(sprBtn)
                .Bind(imgDelete),
            Number(Term("Pop_AccountDeletion_Delete")).Type(TypeSize::Button));
  // The first step page, pnUI[0], shown at step 1; binding it after the last question would put
  // that question before the word.
  const Widget confirm =
      Column(Paragraph(Term("Pop_AccountDeletion_Desc_2")),
             Field({.hint = Term("Pop_AccountDeletion_Hint"), .characterLimit = kConfirmLimit})
                 .Name("ConfirmInput")
                 .Wide()
                 .Bind(inputMesh),
             Tappable(deleteFace.Pad(Space::kWide, Space::kNormal), &PopupAccountDelete::OnClickStep2).Name("Step2"))
          .Gap(Space::kNormal)
          .Wide()
          .Name("ConfirmPage")
          .Bind(pnUI);
  // Becomes pnUI[1], shown at step 2; its button is the one that sends the request.
  const Widget last =
      Column(
          Paragraph(Term("Pop_AccountDeletion_Desc_3")),
          TextButton(Tone::Danger, Term("Pop_AccountDeletion_Final"), &PopupAccountDelete::OnClickStep3).Name("Step3"))
          .Gap(Space::kNormal)
          .Wide()
          .Name("LastPage")
          .Bind(pnUI);
  // Becomes pnPopup[1], the frame that stays up through both steps.
  const Widget steps = Column(confirm, last).Wide().Name("StepFrame").Bind(pnPopup);

  return Dialog(
      {.title = Term("Pop_AccountDeletion_Title"), .onClose = &PopupAccountDelete::OnPopupClose, .width = 600}, first,
      steps);
}
