#include "Ferrow/events/SeasonPassButton.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// As large as the stopwatch on the other side, so the two read as the page's side games.
constexpr float kButtonSize = 124;
constexpr float kKeySize = 76;
constexpr Vec2 kGaugeSize{120, 22};

}  // namespace

Widget SeasonButton::Compose() {
  const Widget face = Stack(Icon("ui/icon_key", kKeySize).Name("Key").Bind(objKey),
                            Icon("ui/icon_flower", kKeySize).Name("SpringKey").Bind(objKey).Hidden());
  const Widget button =
      Stack(FaceButton(Tone::Special, face, &SeasonButton::OnClick).Name("SeasonButton").Size(kButtonSize),
            Badge(Bind(txtNotiCnt)).Name("SeasonBadge").Over(Anchor::kTopRight, {-6, -6}).Bind(noti).Hidden());
  const Widget titles =
      Stack(Number(Term("Lobby_SeasonPass")).Type(TypeSize::Small).Outline(Tone::Special).Name("Title").Bind(titleBg),
            Number(Term("Lobby_SeasonPass_StepReached"))
                .Type(TypeSize::Small)
                .Outline(Tone::Reward)
                .Name("TitleReached")
                .Bind(titleBg)
                .Hidden());
  // The title, gauge and timer stand beside the button rather than under it, so the whole button stays above the
  // collect event's panel that the page sets under it. They line up with the button's top: the countdown at the
  // column's foot grows and shrinks with its digits, and level with the button's middle it reached into the room's
  // props beside the page's edge.
  const Widget side =
      Column(titles, ProgressBar(Tone::Reward).Bind(imgFill).Size(kGaugeSize.x, kGaugeSize.y).Name("SeasonGauge"),
             Number(Bind(txtTimer)).Type(TypeSize::Small).Outline(Tone::Night).Name("SeasonTimer"))
          .Gap(Space::kTight);
  return Row(button, side).Gap(Space::kTight).Gather(Anchor::kTop).Name("Season");
}
