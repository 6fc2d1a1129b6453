/*
 * Builds the dialog that sells a booster: a picture with its count, a description and a button
 * showing the gold price. Bind ties these widgets to the popup's fields, through which its other
 * methods can reach them.
 */
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kBoosterSide = 150;

}  // namespace

Widget PopupIngamePurchaseBooster::Compose() {
  const Widget pack =
      Plate(Tone::Reward,
            Stack(Picture("").Name("Booster").Size(kBoosterSide).Bind(imageBooster),
                  Number(Bind(textRewardCount)).Name("Count").Outline(Tone::Night).At(Anchor::kBottomRight, {-6, 6})));
  const Widget price =
      Row(Icon("ui/coin", 54), Number(Bind(textGoldPrice)).Type(TypeSize::Button).Outline(Tone::Go)).Gap(Space::kTight);
  // The hammer's terms are the starting text; title and description are both bound, so another
  // booster's words can replace them.
  return Dialog({.title = Term("Booster_Name_Hammer").Bind(textTitle),
                 .onClose = &PopupIngamePurchaseBooster::OnPopupClose,
                 .width = 600},
                pack, Paragraph(Term("Popup_Purchase_BoosterHammer").Bind(textBoosterDesc)).Name("Desc"),
                FaceButton(Tone::Go, price, &PopupIngamePurchaseBooster::OnClickPurchase)
                    .Name("Purchase")
                    .Wide()
                    .Bind(buttonPurchase));
}
