#include "Ferrow/shop/ItemShopSlot.h"
#include "Ferrow/shop/ShopRewardItem.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

constexpr float kSlotWidth = 566;
/// Heights of the three faces; the shop fits its folded view by them.
constexpr float kCoinHeight = 124;
constexpr float kBundleHeight = 250;
constexpr float kPassHeight = 170;
constexpr float kCoinArt = 100;
constexpr float kBundleArt = 108;
constexpr float kPriceWidth = 190;

}  // namespace

WidgetOf<ItemShopSlot> ItemShopSlot::Make(int idx, Look look, bool isLobbyTab) {
  Node& node = NewNode("ShopSlot");
  node.name = Text::Format("Slot{0}", idx);
  ItemShopSlot& slot = node.Add<ItemShopSlot>();
  slot.idx = idx;
  slot.look = look;
  slot.isLobbyTab = isLobbyTab;
  slot.isVipPass = look == Look::Pass;
  Kit::Compose(node, [&slot]() -> Widget { return slot.Compose(); });
  return WidgetOf<ItemShopSlot>(node);
}

Widget ItemShopSlot::Compose() {
  const std::string art = Text::Format("shop/item_{0}", idx);
  // Each buy button is named after its row, as "Buy6", for a test or a tutorial to find.
  const auto price = [this](Ref<Label>& label, Ref<Button>& button, const char* name) {
    return FaceButton(Tone::Go, Number(Bind(label)).Type(TypeSize::Heading).Outline(Tone::Go),
                      &ItemShopSlot::OnClickItem)
        .Name(Text::Format("{0}{1}", name, idx).c_str())
        .Width(kPriceWidth)
        .Bind(button);
  };
  // A coin pack's pile fills its short row, so its tag sits on the row's top edge, above the pile.
  const Vec2 tagAt = look == Look::Coin ? Vec2{2, 30} : Vec2{2, 8};
  const Widget tag = Slab(Tone::Danger, Number(Bind(txtTag)).Type(TypeSize::Tiny))
                         .Name("Tag")
                         .At(Anchor::kTopLeft, tagAt)
                         .Tilt(12)
                         .Bind(pnTag)
                         .Hidden();
  const Widget name = Line(Verbatim("")).Type(TypeSize::Body).Name("Name").Bind(txtBundleName);
  const Widget coins =
      Row(Icon("ui/coin", 44), Number(Bind(txtCoin)).Type(TypeSize::Heading).Outline(Tone::Reward).Name("Coins"))
          .Gap(Space::kTight);
  // The face covers the slot's frame, so that it can slide in and out of place.
  const auto slot = [this](float height, Widget face, const Widget& tag) {
    return Frame("Frame", {face.Stretch().Name("Face").Bind(this->face), tag}).Size(kSlotWidth, height);
  };

  if (look == Look::Coin) {
    // A coin pack has no reward lines and no countdown.
    return slot(
        kCoinHeight,
        Card(Row(Icon(art, kCoinArt).Name("Art"), Column(name, coins).Gap(4).Wide(), price(txtPrice, btnBuy, "Buy"))
                 .Gap(Space::kNormal)),
        tag);
  }

  if (look == Look::Pass) {
    // Each look has its own name line: one widget placed twice would leave the first look without it.
    const auto face = [&](const char* picture, Ref<Label>& label, Ref<Button>& button, const char* buyName,
                          const char* lookName, Ref<Label>& title) {
      return Row(Icon(picture, kBundleArt).Name("Art"),
                 Column(Line(Verbatim("")).Type(TypeSize::Body).Name("Name").Bind(title),
                        Paragraph(Term("Shop_VipPass_Desc")).Type(TypeSize::Small))
                     .Gap(4)
                     .Wide(),
                 price(label, button, buyName))
          .Gap(Space::kNormal)
          .Name(lookName)
          .Bind(objBg);
    };
    const std::string spring = art + "_spring";
    return slot(
        kPassHeight,
        Card(Stack(
            face(art.c_str(), txtPrice, btnBuy, "Buy", "Normal", txtBundleName),
            face(spring.c_str(), txtSpringPrice, btnSpringBuy, "BuySpring", "Spring", txtSpringBundleName).Hidden())),
        tag);
  }

  std::vector<Widget> groups;
  for (int group = 0; group < kRewardLines / kLinesPerGroup; ++group) {
    std::vector<Widget> lines;
    for (int line = 0; line < kLinesPerGroup; ++line)
      lines.push_back(Embed<ShopRewardItem>("Reward").Bind(rewardItems));
    groups.push_back(Row(lines).Gap(Space::kTight).Name("Group").Bind(boostersGroups));
  }
  const Widget notes = Row(Note(Bind(txtLimitCnt)).Name("Limit"),
                           Row(Icon("ui/clock", 30), Note(Bind(txtTimer)).Name("Timer")).Gap(4).Bind(timerRow).Hidden())
                           .Gap(Space::kNormal);
  const Widget head =
      Row(Icon(art, kBundleArt).Name("Art"), Column(name, coins, notes).Gap(2).Wide(), price(txtPrice, btnBuy, "Buy"))
          .Gap(Space::kNormal);
  const Widget contents = Well(Row(groups).Gap(Space::kWide)).Name("Rewards");
  return slot(kBundleHeight, Card(Column(head, contents).Gap(Space::kTight)), tag);
}
