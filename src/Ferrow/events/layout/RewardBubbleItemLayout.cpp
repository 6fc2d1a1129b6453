/*
 * Builds a 96 by 108 reward tile with its count over the foot and a plus sign, bound to objPlus,
 * that reaches past the right edge.
 */
#include "Ferrow/events/RewardBubbleItem.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget RewardBubbleItem::Compose() {
  const Widget tile = Plate(Tone::Reward, Icon("", 64).Bind(imgItem)).Size(84).At(Anchor::kTop);
  const Widget count = Number(Bind(txtCount)).Type(TypeSize::Small).Outline(Tone::Night).At(Anchor::kBottom, {0, 2});
  const Widget plus = Icon("hud/plus", 30).Name("Plus").Over(Anchor::kRight, {12, 10}).Bind(objPlus);
  return Stack(tile, count, plus).Size(96, 108).Name("RewardBubbleItem");
}
