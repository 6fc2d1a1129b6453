/*
 * Builds the dialog that offers to skip a level, with one plate for the level and one for the
 * stars side by side. The numbers are bound to fields, while the two answers and the close button
 * call the popup's handlers.
 */
#include "Ferrow/level/PopupSkipLevel.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

// Shared by both plates so they match; two take 340 of the dialog's 600, which leaves room for the
// gap.
constexpr float kPlateWidth = 170, kPlateHeight = 160;

}  // namespace

Widget PopupSkipLevel::Compose() {
  // Taking the skip hides the whole popup while the loading popup shows over it.
  canvasGroup = ComposedRoot().GetOrAdd<CanvasGroup>();
  const Widget level =
      Plate(Tone::Calm, Column(Note(Term("Popup_SkipLevel_Level")),
                               Number(Bind(txtLevel)).Type(TypeSize::Title).Outline(Tone::Calm).Name("Level")))
          .Size(kPlateWidth, kPlateHeight);
  const Widget stars =
      Plate(Tone::Reward, Column(Icon("ui/star", 64),
                                 Number(Bind(txtStars)).Type(TypeSize::Title).Outline(Tone::Reward).Name("Stars")))
          .Size(kPlateWidth, kPlateHeight);
  const Widget jump = Row(level, stars).Gap(Space::kNormal);
  // Declining and closing run the same handler, so whatever OnPopupClose does holds for both ways
  // out.
  return Dialog(
      {.title = Term("Popup_SkipLevel_Title"), .onClose = &PopupSkipLevel::OnPopupClose, .width = 600},
      Icon("ui/icon_rocket", 110), Paragraph(Term("Popup_SkipLevel_Desc")).Name("Desc"), jump,
      TextButton(Tone::Go, Term("Popup_SkipLevel_Accept"), &PopupSkipLevel::OnClickLevel).Name("SkipLevel").Wide(),
      TextButton(Tone::Quiet, Term("Popup_SkipLevel_Decline"), &PopupSkipLevel::OnPopupClose)
          .Name("KeepPlaying")
          .Wide());
}
