/*
 * Builds the buttons of two ranked events on one plan: a tappable face with the rank over its
 * icon, a notice dot at the corner and a progress number under it. Both Compose methods bind the
 * rank, the progress and the dot to fields of their own class, and the dot starts hidden.
 */
#include "Ferrow/events/TalentShowButton.h"
#include "Ferrow/events/WinningButton.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// As large as the season pass's button across the page.
constexpr float kButtonSize = 124;
// Leaves (124 - 84) / 2 = 20 of the button around a centred icon.
constexpr float kFaceSize = 84;
constexpr float kNoticeSize = 26;

}  // namespace

Widget TalentShowButton::Compose() {
  const Widget face =
      Stack(Icon("events/talent_cup", kFaceSize).Name("Cup"),
            Number(Bind(txtRank)).Type(TypeSize::Small).Outline(Tone::Night).At(Anchor::kBottom, {0, 4}).Name("Rank"));
  // The negative gap pulls the progress number up over the button's lower edge.
  return Column(
             Stack(
                 FaceButton(Tone::Special, face, &TalentShowButton::OnClick).Name("TalentShowButton").Size(kButtonSize),
                 Picture("ui/badge_dot")
                     .Size(kNoticeSize)
                     .Name("Notice")
                     .Over(Anchor::kTopRight, {-8, -8})
                     .Bind(objNotice)
                     .Hidden()),
             Number(Bind(txtProgress)).Type(TypeSize::Small).Outline(Tone::Night).Name("Progress"))
      .Gap(-Space::kTight)
      .Name("TalentShow");
}

Widget WinningButton::Compose() {
  // The glow comes first so that it lies behind the flame; it starts hidden and is reached through
  // objBg.
  const Widget face =
      Stack(Icon("ui/round", kFaceSize).Name("Glow").Bind(objBg).Hidden(),
            Icon("events/streak_flame", kFaceSize).Name("Flame"),
            Number(Bind(txtRank)).Type(TypeSize::Small).Outline(Tone::Night).At(Anchor::kBottom, {0, 4}).Name("Rank"));
  return Column(Stack(FaceButton(Tone::Warm, face, &WinningButton::OnClickBtn).Name("WinningButton").Size(kButtonSize),
                      Picture("ui/badge_dot")
                          .Size(kNoticeSize)
                          .Name("Notice")
                          .Over(Anchor::kTopRight, {-8, -8})
                          .Bind(objNotice)
                          .Hidden()),
                Number(Bind(txtProgress)).Type(TypeSize::Small).Outline(Tone::Night).Name("Progress"))
      .Gap(-Space::kTight)
      .Name("Winning");
}
