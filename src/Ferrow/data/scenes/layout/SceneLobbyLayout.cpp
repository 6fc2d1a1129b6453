/*
 * Lays out the Lobby: a backdrop, and a row of the heart, coin and star panels anchored to the
 * top, kept in the safe area clear of screen cut-outs.
 */
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/HeartPanel.h"
#include "Ferrow/common/hud/StarPanel.h"
#include "Ferrow/data/scenes/SceneLobby.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget SceneLobby::Compose() {
  return Overlay(Backdrop("title/backdrop").Name("Backdrop"),
                 SafeArea(Row(Embed<HeartPanel>("Hearts"), Embed<CoinPanel>("Coins"), Embed<StarPanel>("Stars"))
                              .Gap(Space::kTight)
                              .At(Anchor::kTop, {0, -12})));
}
