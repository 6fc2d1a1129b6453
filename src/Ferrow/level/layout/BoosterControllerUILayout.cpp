/*
 * Lays out what the player sees while aiming a booster: its description, a cancel button, a burst
 * of rays and a notice about the shuffle. Compose only builds the widgets and binds them to the
 * controller's fields, through which the controller can later fill and show them. The main panel,
 * the activate button, the burst and the notice all start hidden.
 */
#include "Ferrow/level/BoosterControllerUI.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kBoosterSide = 96;
/// Over the bar, which the cancel button covers while the booster is aimed.
constexpr float kAboveBar = 190;

}  // namespace

Widget BoosterControllerUI::Compose() {
  const Widget booster =
      Stack(Picture("").Name("Booster").Size(kBoosterSide).Bind(imageBooster),
            Badge(Bind(textItemCount), Tone::Go).Name("Count").At(Anchor::kBottomRight).Bind(panelItemCount));
  const Widget info =
      Panel(Tone::Calm, Row(booster,
                            Column(Heading(Term("Booster_Name_Hammer").Bind(textName)),
                                   Paragraph(Term("InGame_Use_Hammer").Bind(textDesc)))
                                .Gap(Space::kTight)
                                .Gather(Anchor::kLeft)
                                .Wide(),
                            TextButton(Tone::Go, Term("InGame_Booster_Activate"), &BoosterControllerUI::OnClickActive)
                                .Name("Activate")
                                .Hidden()
                                .Bind(buttonActive)))
          .Name("Info")
          .Width(660)
          .At(Anchor::kBottom, {0, kAboveBar});
  // Shows the booster at the same size as the description does, below it: 24 from the bottom
  // against 190.
  const Widget cancel =
      FaceButton(Tone::Danger, Picture("").Size(kBoosterSide).Bind(imageBoosterButton), &BoosterControllerUI::DeSelect)
          .Name("Cancel")
          .At(Anchor::kBottom, {0, 24})
          .Bind(buttonCancel);
  const Widget burst =
      Icon("board/fx_rays", 200).Name("Burst").At(Anchor::kBottom, {0, 0}).Hidden().Bind(buttonParticle);
  // Takes the same place above the bar as the description.
  const Widget notice = Ribbon(Tone::Warm, Term("InGame_Shuffle_NotUseable"))
                            .Name("ShuffleNotice")
                            .At(Anchor::kBottom, {0, kAboveBar})
                            .Hidden()
                            .Bind(shuffleNotice);
  // The notice stands beside the panel and not inside it, so it can show while the panel is
  // hidden. The burst comes first in the stack, which puts it behind the description and the
  // cancel button.
  return Overlay(Stack(burst, info, cancel).Stretch().Name("Panel").Hidden().Bind(panel), notice);
}
