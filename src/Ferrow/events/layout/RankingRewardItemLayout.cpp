/*
 * Builds a 72 by 72 reward tile with three looks on one spot, a gift box, coins and an item,
 * inside a single tap target. The box starts shown and the others hidden, so changing the look
 * means hiding one and showing another.
 */
#include "Ferrow/events/RankingRewardItem.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget RankingRewardItem::Compose() {
  // Bound to two fields, which both reach this one icon.
  const Widget gift = Icon("reward/box_closed", 64).Name("GiftBox").Bind(imgGiftbox).Bind(objGiftbox);
  const Widget coin = Stack(Icon("ui/coin", 52),
                            Number(Verbatim("")).Type(TypeSize::Small).At(Anchor::kBottom, {0, 6}).Bind(txtCoinCount))
                          .Size(72, 72)
                          .Name("Coin")
                          .Bind(objCoin)
                          .Hidden();
  const Widget item = Stack(Icon("", 56).Bind(imgItem),
                            Number(Verbatim("")).Type(TypeSize::Small).At(Anchor::kBottom, {0, 6}).Bind(txtItemCount))
                          .Size(72, 72)
                          .Name("Item")
                          .Bind(objItem)
                          .Hidden();
  return Tappable(Stack(gift, coin, item).Size(72, 72), &RankingRewardItem::OnClick).Name("RankingRewardItem");
}
