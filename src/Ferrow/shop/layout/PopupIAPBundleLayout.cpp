/*
 * Composes the bundle popup: a countdown, one look per bundle group laid in a shared stack, and a
 * purchase count. Each look binds its nodes into its own entry of `uiGroups`, through which its
 * rewards, coins, price and info rows can be reached after composing. The free-moves and
 * infinite-life rows start hidden.
 */
#include "Ferrow/shop/PopupIAPBundle.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Ferrow/shop/StorePriceText.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kArtSide = 230;
constexpr Vec2 kRewardCell{112, 118};

}  // namespace

Widget PopupIAPBundle::Compose() {
  // Sized before the loop because `group` and the bindings refer to elements in place; growing the
  // vector inside the loop could move them.
  uiGroups.resize(static_cast<std::size_t>(groupCount));
  std::vector<Widget> groups;
  for (int i = 0; i < groupCount; ++i) {
    BundleUIGroup& group = uiGroups[static_cast<std::size_t>(i)];
    const std::vector<Widget> lines = Repeat(
        kRewardLines, [&group](int) -> Widget { return Embed<ShopRewardItem>("Reward").Bind(group.rewardItems); });
    Ref<Label> price;
    Ref<Button> button;
    const Widget buy = FaceButton(Tone::Go, Number(Bind(price)).Type(TypeSize::Button).Outline(Tone::Go),
                                  &PopupIAPBundle::OnClickBuyItem)
                           .Name("Buy")
                           .Width(320)
                           .Bind(button);
    // The price text needs the button's node, label and `Button`, so it is attached only after
    // `buy` has been composed and has bound `price` and `button`.
    group.priceText = StorePriceText::AddTo(buy.GetNode(), price, button);
    // With two groups and `secondArt` set, group 0 shows `art` and group 1 `secondArt`; when
    // `secondArt` is null, both show `art`.
    const char* picture = i == 1 && secondArt ? secondArt : art;
    groups.push_back(
        Column(Stack(Icon(picture, kArtSide).Name("Art")),
               Row(Icon("ui/coin", 60), Number(Bind(group.txtCoin)).Type(TypeSize::Title).Outline(Tone::Reward))
                   .Gap(Space::kTight)
                   .Name("Coins"),
               Well(Grid(3, kRewardCell, lines)).Name("Rewards"),
               Row(Icon("ui/icon_moves", 40), Line(Term("Popup_Bundle_FreeMoves")))
                   .Gap(Space::kTight)
                   .Name("FreeMoves")
                   .Bind(group.objFreeMoveInfoInGames)
                   .Hidden(),
               Row(Icon("hud/heart_infinite", 40), Line(Term("Popup_Bundle_InfiniteLife")))
                   .Gap(Space::kTight)
                   .Name("InfiniteLife")
                   .Bind(group.objInfiniteLife)
                   .Hidden(),
               buy)
            .Gap(Space::kTight)
            .Name(i == 0 ? "Look0" : "Look1")
            .Bind(group.mainNode));
  }
  Widget timer = Row(Icon("ui/clock", 40), Number(Bind(txtTimer)).Outline(Tone::Calm).Name("Timer"))
                     .Gap(Space::kTight)
                     .Name("Countdown");
  // Hidden rather than left out, so `txtTimer` is bound even for a bundle without a timer;
  // `txtBuyCount` below works the same way.
  if (!hasTimer) timer = timer.Hidden();
  Widget buyCount = Line(Bind(txtBuyCount)).Name("BuyCount");
  if (!hasBuyCount) buyCount = buyCount.Hidden();
  return Dialog({.title = Term(titleTerm), .onClose = &PopupIAPBundle::OnPopupClose, .tone = Tone::Warm, .width = 640},
                timer, Stack(groups), buyCount);
}
