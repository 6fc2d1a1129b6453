/*
 * Composes the three dialogs that can follow a purchase: success with a grid of rewards, failure,
 * and success for the VIP pass. Only the first has parts that are filled in later, and it keeps
 * them in four parallel vectors where one index stands for one reward line. In each dialog the
 * close control and the Ok button run the same handler, so both ways out behave alike.
 */
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupShopPurchaseOK::Compose() {
  // All four vectors get their full size before the lines are built, since the lambda indexes them
  // without a bounds check and binds straight into their elements.
  rewardLines.resize(kRewardLines);
  rewardIcons.resize(kRewardLines);
  rewardCounts.resize(kRewardLines);
  rewardInfinite.resize(kRewardLines);
  // One name per line: fewer than eight lines would not compile with this list, and more would
  // leave null names at the end.
  static constexpr const char* kLineNames[kRewardLines] = {"Reward0", "Reward1", "Reward2", "Reward3",
                                                           "Reward4", "Reward5", "Reward6", "Reward7"};
  const std::vector<Widget> lines = Repeat(kRewardLines, [this](int line) -> Widget {
    return Column(
               Stack(Icon("emoji/🪙", 84).Name("Icon").Bind(rewardIcons[line]), Icon("shop/infinite", 40)
                                                                                    .Over(Anchor::kTopRight, {-8, -8})
                                                                                    .Name("Infinite")
                                                                                    .Bind(rewardInfinite[line])
                                                                                    .Hidden()),
               Number(Verbatim("")).Name("Count").Bind(rewardCounts[line]))
        .Name(kLineNames[line])
        .Bind(rewardLines[line]);
  });
  // Four columns of 132 take 528 of the dialog's 640 width before gaps; eight lines make two rows.
  return Dialog(
      {.title = Term("Popup_Shop_PurchaseOK_Title"), .onClose = &PopupShopPurchaseOK::OnClickOk, .width = 640},
      Plate(Tone::Reward, Grid(4, Vec2(132, 132), lines)).Name("Rewards"),
      Paragraph(Term("Popup_Shop_PurchaseOK_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupShopPurchaseOK::OnClickOk).Name("Ok"));
}

Widget PopupShopPurchaseFail::Compose() {
  return Dialog(
      {.title = Term("Popup_Shop_PurchaseFail_Title"), .onClose = &PopupShopPurchaseFail::OnPopupClose, .width = 600},
      Plate(Tone::Calm, Icon("emoji/🧾", 120)).Name("Picture"),
      Paragraph(Term("Popup_Shop_PurchaseFail_Desc")).Name("Desc"),
      TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupShopPurchaseFail::OnPopupClose).Name("Ok"));
}

Widget PopupShopPurchaseOK_VIPPass::Compose() {
  return Dialog({.title = Term("Popup_Shop_PurchaseOK_Title"),
                 .onClose = &PopupShopPurchaseOK_VIPPass::OnPopupClose,
                 .width = 600},
                Plate(Tone::Special, Icon("emoji/👑", 140)).Name("Pass"),
                Paragraph(Term("Popup_Shop_PurchaseOK_VIPPass_Desc")).Name("Desc"),
                TextButton(Tone::Go, Term("Popup_Notice_Ok"), &PopupShopPurchaseOK_VIPPass::OnPopupClose).Name("Ok"));
}
