/*
 * Lays out the star counter as a pill without a plus mark or tap handler.
 */
#include "Ferrow/common/hud/StarPanel.h"
#include "Ferrow/common/hud/layout/HudPill.h"

using namespace Kit;

Widget StarPanel::Compose() {
  return HudPill(Icon("ui/star", 80), Number(Bind(textStar)).Type(TypeSize::Heading).Outline(Tone::Reward))
      .Name("StarPanel");
}
