/*
 * Builds the widget tree of a simulated ad: a panel that shows the ad and its countdown, over a
 * dimmed backdrop, with buttons to fail or skip it. The progress bar and the seconds are bound to
 * members of `SimulatedAd` and the buttons call its click handlers, so only the looks are decided
 * here.
 */
#include "Platform/services/SimulatedAd.h"
#include "Platform/ui/kit/Kit.h"

namespace Platform {

using namespace Kit;

Widget SimulatedAd::Compose() {
  const Widget video = Panel(Tone::Warm, Column(Ribbon(Tone::Special, Term("Simulated_Ad_Title")),
                                                Plate(Tone::Warm, Icon("emoji/🎬", 220).Name("Pictogram")),
                                                Paragraph(Term("Simulated_Ad_Message")), Note(Term("Simulated_Notice")),
                                                ProgressBar(Tone::Reward).Name("Progress").Bind(barProgress).Wide(),
                                                Number(Bind(txtSecondsLeft)).Name("SecondsLeft").Outline(Tone::Reward))
                                             .Gap(Space::kWide))
                           .Width(600);
  // The buttons are a sibling of the panel, so its width of 600 does not confine them.
  return Overlay(
      BlockingDim(), Backdrop(),
      SafeArea(video,
               Row(TextButton(Tone::Danger, Term("Simulated_Ad_Fail"), &SimulatedAd::OnClickFail).Name("Fail"),
                   Spacer(), TextButton(Tone::Quiet, Term("Simulated_Ad_Skip"), &SimulatedAd::OnClickSkip).Name("Skip"))
                   .Gap(Space::kWide)
                   .Pad(24, 0)
                   .At(Anchor::kBottom, {0, 40})
                   .Wide()));
}

}  // namespace Platform
