/*
 * Builds one button of the booster bar, and the bar itself with the aiming panel over it. Compose
 * makes the parts that every button has: the icon with its bounce, the count, the free badge and
 * the lock. ComposeBar embeds a button for each slot of kBar, gives it its type and shop entry,
 * and links it to the one aiming panel that they all share.
 */
#include "Ferrow/level/BoosterControllerUI.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Platform/animation/TweenAnimation.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kSide = 128;
constexpr float kIconSide = 92;
/// The count's backing with stock, and the sign that more can be bought without.
constexpr const char* kCountSprite = "ui/badge";
constexpr const char* kNoCountSprite = "hud/plus";

struct BarSlot {
  const char* name;
  Pebblegrid::BoosterType type;
  ShopCoin shop;
};
// Each row ties a node name to a booster and its shop entry. ComposeBar takes the rows by number,
// so a new row also needs its own button call there.
constexpr BarSlot kBar[] = {
    {"BarHammer", Pebblegrid::BoosterType::Hammer, ShopCoin::InGameBooster_Hammer},
    {"BarDarts", Pebblegrid::BoosterType::Darts, ShopCoin::InGameBooster_Dart},
    {"BarRoller", Pebblegrid::BoosterType::Roller, ShopCoin::InGameBooster_Roller},
    {"BarShuffler", Pebblegrid::BoosterType::Shuffler, ShopCoin::InGameBooster_Shuffle},
};

}  // namespace

Widget IngameBoosterButton::Compose() {
  enableSprite = Sprite::Load(kCountSprite);
  disableSprite = Sprite::Load(kNoCountSprite);

  const auto icon = Picture("").Name("Icon").Size(kIconSide).At(Anchor::kCenter).Bind(imageItemIcon);
  TweenAnimation& bounce = icon.GetNode().Add<TweenAnimation>();
  bounce.kind = TweenAnimation::Kind::PunchScale;
  bounce.value = Vec3(0.25f, 0.25f, 0);
  bounce.seconds = 0.5f;
  // The bounce must not run whenever the icon is enabled; it waits to be started through
  // tweenAnim.
  bounce.playsOnEnable = false;
  tweenAnim = bounce;

  const Widget count = Stack(Picture(kCountSprite).Stretch().Bind(panelBoosterState),
                             Number(Bind(textItemCount)).Type(TypeSize::Small).Outline(Tone::Night))
                           .Name("Count")
                           .Size(52)
                           .At(Anchor::kBottomRight, {-2, 2});
  const Widget free = Badge(Term("InGame_Booster_Free"), Tone::Go)
                          .Name("Free")
                          .At(Anchor::kBottom, {0, -6})
                          .Hidden()
                          .Bind(objFreeCount);
  // Stretches over the whole button as the last layer of its stack. Inside, the tint lies over the
  // lock's own copy of the icon, and the padlock and the unlock level lie over the tint.
  const Widget lock =
      Stack(
          Picture("").Name("LockIcon").Size(kIconSide).At(Anchor::kCenter).Bind(imageItemIconLock),
          Picture("ui/well_tint").Stretch(),
          Column(Icon("ui/lock", 52),
                 Number(Term("InGame_Booster_Level").Bind(unlockLevelParam)).Type(TypeSize::Small).Outline(Tone::Night))
              .Gap(0))
          .Name("Lock")
          .Stretch()
          .Hidden()
          .Bind(panelLevelLock);
  return Tappable(Plate(Tone::Calm, Stack(icon, count, free, lock)).Size(kSide),
                  &IngameBoosterButton::OnClickUseBooster);
}

Widget IngameBoosterButton::ComposeBar() {
  Ref<BoosterControllerUI> panel;
  // Made before the buttons although it is placed after them: each button copies `panel` into
  // boosterUI, and until this Bind the reference is empty.
  const Widget ui = Embed<BoosterControllerUI>("BoosterPanel").Stretch().Bind(panel);
  const auto button = [&panel](const BarSlot& slot) -> Widget {
    const auto made = Embed<IngameBoosterButton>(slot.name);
    IngameBoosterButton& owner = *made.GetNode().Get<IngameBoosterButton>();
    // The slot's values arrive after the button has been embedded, so Compose cannot build on
    // them.
    owner.itemType = slot.type;
    owner.shopCoin = slot.shop;
    owner.boosterUI = panel;
    return made;
  };
  // The aiming panel comes after the bar, so that its cancel button covers the aimed booster's button and takes the
  // tap that puts the booster back.
  const Widget bar = SafeArea(Row(button(kBar[0]), button(kBar[1]), button(kBar[2]), button(kBar[3]))
                                  .Name("BoosterBar")
                                  .Gap(Space::kWide)
                                  .At(Anchor::kBottom, {0, 24}));
  return Overlay(bar, ui);
}
