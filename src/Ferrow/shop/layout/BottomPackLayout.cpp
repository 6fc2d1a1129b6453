/*
 * Builds the offer strip and the container that holds one strip of each kind. The strip's Compose
 * binds the widgets it creates to BottomPack's fields, through which they can be filled and shown
 * later. Parts that only some offers use start hidden, and so does each whole strip.
 */
#include "Ferrow/shop/BottomPack.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Ferrow/shop/StorePriceText.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

// Six reward lines of 52 take 312, the art 92 and the buy button 170, which leaves 26 of the 600
// for gaps and padding. Widening any of them has to come out of that.
constexpr float kStripWidth = 600;
constexpr float kArtSide = 92;
/// Narrower than elsewhere, so that six rewards fit beside the art and the buy button.
constexpr float kRewardLineWidth = 52;

}  // namespace

Widget BottomPack::Compose() {
  // Each line adds itself to rewardItems as it is built.
  std::vector<Widget> lines;
  for (int i = 0; i < kRewardLines; ++i)
    lines.push_back(Embed<ShopRewardItem>("Reward").Width(kRewardLineWidth).Bind(rewardItems));
  Ref<Label> price;
  Ref<Button> button;
  const Widget buy = FaceButton(Tone::Go, Number(Bind(price)).Type(TypeSize::Body).Outline(Tone::Go),
                                &BottomPack::OnClickBuyItem, ButtonSize::Small)
                         .Name("StripBuy")
                         .Width(170)
                         .Bind(button);
  // The local price and button refs are filled while the buy button is composed, so this has to
  // follow it.
  storePrice = StorePriceText::AddTo(buy.GetNode(), price, button);
  // What the purchase gives beside the strip's rewards, each named, so that the icon is not read as a reward of its
  // own.
  const Widget marks = Row(Row(Icon("ui/icon_moves", 30), Note(Term("Popup_Strip_FreeMoves")))
                               .Gap(2)
                               .Name("FreeMoves")
                               .Bind(additionalMoveNode)
                               .Hidden(),
                           Row(Icon("hud/heart_infinite", 30), Note(Verbatim("")).Bind(txtInfiniteLife))
                               .Gap(2)
                               .Name("InfiniteLife")
                               .Bind(infiniteLifeNode)
                               .Hidden())
                           .Gap(4);
  // Art, pass look and spring look are stacked in one place, so showing another look doesn't shift
  // the row. The middle column is the wide one and takes the room that the art and the buy column
  // leave.
  return Card(Row(Stack(Icon("", kArtSide).Name("Art").Bind(art),
                        Icon("shop/item_12", kArtSide).Name("VipLook").Bind(objEventUI).Hidden(),
                        Icon("shop/item_12_spring", kArtSide).Name("SpringVipLook").Bind(objEventUI).Hidden()),
                  Column(Line(Verbatim("")).Type(TypeSize::Small).Name("Name").Bind(txtName),
                         Row(Icon("ui/coin", 34), Number(Bind(txtCoin)).Outline(Tone::Reward)).Gap(4).Bind(coinRow),
                         Row(lines).Gap(0))
                      .Gap(0)
                      .Wide(),
                  Column(marks, Row(Icon("ui/clock", 26), Note(Bind(txtTimer))).Gap(4).Bind(timerRow).Hidden(), buy)
                      .Gap(2))
                  .Gap(Space::kTight))
      .Width(kStripWidth);
}

Widget BottomPackContainer::Compose() {
  // Creates a strip of type T, records it in bottomPacks and returns it hidden. T appears in no
  // parameter, so it can't be deduced and the calls below have to name it.
  const auto add = [this]<class T>(const char* name) -> Widget {
    const WidgetOf<T> strip = Embed<T>(name);
    bottomPacks.emplace_back(&strip.template Get<T>());
    return strip.Hidden();
  };
  // The strips lie on top of each other in one place. A new kind of strip needs an entry here to
  // be created and to get into bottomPacks.
  return Stack(add.template operator()<HardLevelBundleBottomPack>("HardLevelStrip"),
               add.template operator()<CoinBottomPack>("CoinStrip"),
               add.template operator()<CommonBundleBottomPack>("BundleStrip"),
               add.template operator()<WelcomeBundleBottomPack>("WelcomeStrip"),
               add.template operator()<WeekendBundleBottomPack>("WeekendStrip"),
               add.template operator()<EpisodeClearBundleBottomPack>("EpisodeClearStrip"),
               add.template operator()<EasterBundleBottomPack>("EasterStrip"),
               add.template operator()<VIPPassBottomPack>("VipPassStrip"))
      .With<CanvasGroup>()
      .Name("OfferStrip");
}
