/*
 * Lays out the sample screen from a backdrop, the purse with the opening button, and the embedded
 * popup. Of the three counters only the coins are bound to a member; hearts and stars are fixed
 * text.
 */
#include "Platform/ui/kit/Kit.h"
#include "support/sample/PopupSendHearts.h"
#include "support/sample/SampleScreen.h"

using namespace Kit;

Widget SampleScreen::Compose() {
  const Widget purse = Row(Counter("ui/heart", Verbatim("5")), Counter("ui/coin", Bind(txtCoins)).Name("Coins"),
                           Counter("ui/star", Verbatim("36")));
  return Overlay(Backdrop(),
                 SafeArea(purse.Gap(Space::kWide).At(Anchor::kTop, {0, -16}),
                          TextButton(Tone::Go, Term("Sample_Title"), &SampleScreen::OnClickOpen).Name("Open")),
                 Embed<PopupSendHearts>("PopupSendHearts").Bind(popup));
}
