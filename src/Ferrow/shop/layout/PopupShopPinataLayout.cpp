/*
 * Composes the piñata popup over a dimmed screen: a title, the box, a row of eight rewards and a
 * tap hint. The reward row and the hint start hidden and are bound, so each can be revealed
 * separately.
 */
#include "Ferrow/shop/PopupShopPinata.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupShopPinata::Compose() {
  std::vector<Widget> rewards;
  // The items are not bound one by one; `rewardRow` is the handle to them. At 80 wide each, eight
  // take 640 plus the gaps.
  for (int i = 0; i < 8; ++i) rewards.push_back(Embed<ShopRewardItem>("Reward"));
  return Overlay(Dim(),
                 Column(Ribbon(Tone::Pink, Term("Popup_Pinata_Title")),
                        Stack(Icon("shop/pinata", 320).Name("Box").Bind(boxImage)).Size(360).Bind(pinataObj),
                        Plate(Tone::Reward, Row(rewards).Gap(Space::kTight)).Name("Rewards").Bind(rewardRow).Hidden(),
                        Number(Term("Popup_Pinata_Tap")).Name("Hint").Bind(hint).Hidden())
                     .Gap(Space::kWide)
                     .At(Anchor::kCenter));
}
