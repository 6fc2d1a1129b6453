/*
 * Lays out the coin counter as a pill with icon, amount and plus mark, tappable as a whole for
 * `OnClickShop`.
 */
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/layout/HudPill.h"

using namespace Kit;

Widget CoinPanel::Compose() {
  const Widget pill = HudPill(Icon("ui/coin", 76), Number(Bind(textCoin)).Type(TypeSize::Heading).Outline(Tone::Reward),
                              Icon("hud/plus", 44).Bind(imagePlus));
  return Tappable(pill, &CoinPanel::OnClickShop).Name("CoinPanel");
}
