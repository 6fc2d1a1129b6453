#include "Ferrow/common/hud/layout/HudPill.h"

using namespace Platform;
using namespace Kit;

namespace {

constexpr Vec2 kPillSize{200, 76};
/// How far the body stays from the pill's right end: clear of its rim, and further with a mark such as the plus there,
/// so that a long amount shrinks before it reaches the mark.
constexpr float kBodyRightInset = 38;
constexpr float kBodyRightInsetBesideExtra = 52;

}  // namespace

Widget HudPill(Widget icon, Widget body, std::optional<Widget> extra) {
  const float right = extra ? kBodyRightInsetBesideExtra : kBodyRightInset;
  const Widget pill =
      Stack(Picture("ui/pill").Stretch(), body.Stretch({.left = 54, .right = right, .top = 4, .bottom = 8}))
          .Name("Pill")
          .Size(kPillSize.x - 24, 56)
          .At(Anchor::kRight);
  if (extra)
    return Stack(pill, icon.At(Anchor::kLeft), extra->At(Anchor::kRight, {8, 0})).Size(kPillSize.x, kPillSize.y);
  return Stack(pill, icon.At(Anchor::kLeft)).Size(kPillSize.x, kPillSize.y);
}
