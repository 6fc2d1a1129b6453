/*
 * Builds the face of a pre-booster switch and binds its parts to the fields that ItemToggle's
 * refresh methods turn on and off. The marks start hidden, so the face shows just the card and the
 * icon until RefreshCount, RefreshTimer or a change of the switch reveals more. Two animations are
 * set up here but wait for code to start them.
 */
#include "Ferrow/lobby/toggle/ItemToggle.h"
#include "Platform/animation/TweenAnimation.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kSide = 132;
constexpr float kIconSide = 96;
/// How much the picked icon swells on each beat.
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.45f;

}  // namespace

Widget ItemToggle::Compose() {
  // Start puts in the sprite that belongs to itemType.
  const auto icon = Picture("").Name("Item").Size(kIconSide).At(Anchor::kCenter).Bind(imageItem);
  TweenAnimation& pulse = icon.GetNode().Add<TweenAnimation>();
  pulse.kind = TweenAnimation::Kind::Scale;
  pulse.value = Vec3(kPulseScale, kPulseScale, 1);
  pulse.seconds = kPulseSeconds;
  pulse.ease = Ease::InOutSine;
  pulse.loops = -1;
  pulse.loopType = LoopType::Yoyo;
  // PlayItemTweens starts and stops the pulse with the pick; played on enable, it would also beat
  // on a switch that is off.
  pulse.playsOnEnable = false;
  itemTweens.push_back(pulse);

  const Widget shineFx = Icon("board/fx_glow", kSide).Name("Shine").At(Anchor::kCenter).Hidden().Bind(shine);
  // Shares the bottom right corner with the buy mark. RefreshCount never shows both: with 3 owned
  // the count appears, with 0 the plus, and while locked neither.
  const Widget count = Badge(Bind(textItemCount), Tone::Go)
                           .Name("Count")
                           .At(Anchor::kBottomRight, {-4, 4})
                           .Hidden()
                           .Bind(panelItemCount);
  const Widget buy = Icon("hud/plus", 44).Name("Buy").At(Anchor::kBottomRight, {-2, 2}).Hidden().Bind(imageBuy);
  const Widget check = Icon("ui/check", 48).Name("Check").At(Anchor::kTopRight, {-2, -2}).Hidden().Bind(iconCheck);
  // One pill serves two states: RefreshTimer shows the remaining time and hides the free text, and
  // SetFreeTutorial does the reverse.
  const Widget unlimited =
      Stack(Picture("ui/pill_dark").Stretch(),
            Row(Icon("ui/clock", 26), Number(Bind(textUnlimitedTime)).Type(TypeSize::Small)).Gap(Space::kTight),
            Number(Term("Popup_VIPPass_Free")).Type(TypeSize::Small).Outline(Tone::Night).Hidden().Bind(textFree))
          .Name("Unlimited")
          .Size(124, 38)
          .At(Anchor::kBottom, {0, -4})
          .Hidden()
          .Bind(panelUnlimited);

  const auto lockIcon = Icon("ui/lock", 56).Name("LockIcon");
  TweenAnimation& shake = lockIcon.GetNode().Add<TweenAnimation>();
  shake.kind = TweenAnimation::Kind::PunchRotation;
  shake.value = Vec3(18, 0, 0);
  shake.seconds = 0.5f;
  // CreateBubble starts the shake; otherwise it would run whenever the lock appears.
  shake.playsOnEnable = false;
  tweenAnim = shake;
  // Covers the whole face. RefreshCount shows the lock before it fills in the level, because it
  // sets the label's argument only while the label is active.
  const Widget lock =
      Tappable(
          Stack(Picture("ui/well_tint").Stretch(),
                Column(lockIcon,
                       Number(Term("ItemToggle_Level").Bind(textLevelLimit)).Type(TypeSize::Small).Outline(Tone::Night))
                    .Gap(0)),
          &ItemToggle::OnClickLock)
          .Name("Lock")
          .Stretch()
          .Hidden()
          .Bind(panelLock);

  return ToggleFace(Stack(Picture("ui/card").Stretch(), shineFx, icon, count, buy, check, unlimited, lock)
                        .Name("Face")
                        .Size(kSide),
                    &ItemToggle::OnValueChange)
      .Name("Toggle")
      .Bind(toggle);
}
