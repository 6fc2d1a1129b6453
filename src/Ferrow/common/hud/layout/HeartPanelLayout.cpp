/*
 * Lays out the lives counter: the number sits on the heart, and the whole pill is one tap target
 * for `OnClickHeart`.
 */
#include "Ferrow/common/hud/HeartPanel.h"
#include "Ferrow/common/hud/layout/HudPill.h"

using namespace Kit;

Widget HeartPanel::Compose() {
  const Widget heart =
      Stack(Icon(spriteHeart, 80).Bind(imageHeart), Number(Bind(textHeart)).Type(TypeSize::Body).Outline(Tone::Danger))
          .Size(80);
  const Widget countdown = Column(Note(Term("Hud_RemainTime").Bind(localizeRemainTime)).Type(TypeSize::Tiny),
                                  Number(Bind(textRemainTime)).Type(TypeSize::Body).Outline(Tone::Danger))
                               .Gap(-6);
  // The countdown and the full label are stacked in the same space, so showing both at once would
  // overlap them.
  const Widget body =
      Stack(countdown, Number(Term("Hud_Full").Bind(textFull)).Type(TypeSize::Heading).Outline(Tone::Danger));
  return Tappable(HudPill(heart, body, Icon("hud/plus", 44).Bind(imagePlus)), &HeartPanel::OnClickHeart)
      .Name("HeartPanel");
}
