/*
 * Composes one small reward cell, an icon with an infinity mark at its corner and a count below,
 * for the popups that embed it.
 */
#include "Ferrow/shop/ShopRewardItem.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget ShopRewardItem::Compose() {
  // Refers to the node the item is composed on, not to the column returned below.
  mainNode = ComposedRoot();
  return Column(Stack(Icon("", 46).Name("Icon").Bind(imageRewardItem),
                      Icon("shop/infinite", 26).Over(Anchor::kTopRight, {-4, -4}).Name("Infinite").Bind(infiniteIcon)),
                Number(Verbatim("")).Type(TypeSize::Small).Name("Count").Bind(txtRewardValue))
      .Gap(0)
      .Width(80);
}
