/*
 * Composes the shop's banner strip, a masked viewport above a row of progress markers, and the
 * marker itself. The strip keeps a marker template in `gauge` and starts with an empty
 * `gaugeParent` row.
 */
#include "Ferrow/shop/ShopScroll.h"
#include "Platform/ui/RectMask.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

/// One banner is one bundle slot.
constexpr Vec2 kBannerSize{566, 250};

}  // namespace

Widget ShopScrollProgressGauge::Compose() {
  // `activatedBg` and `fillObj` are bound to the same node, so activating or hiding one does the
  // same to the other.
  return Stack(Picture("ui/badge_dot").Size(22).Name("Off").Bind(deactivatedBg),
               Stack(ProgressBar(Tone::Reward).Size(56, 18).Name("Fill").Bind(slider))
                   .Name("On")
                   .Bind(activatedBg)
                   .Bind(fillObj))
      .Size(60, 24);
}

Widget ShopScroll::Compose() {
  gauge = TemplateOf<ShopScrollProgressGauge>("Marker");
  const Widget content = Frame("Banners").Bind(parent);
  // The mask is taller than a banner by `kTagHeadroom`, so that what rises above the banner within
  // that room is not clipped.
  const Widget view =
      Frame("Viewport", {content}).Size(kBannerSize.x, kBannerSize.y + kTagHeadroom).With<RectMask>().Bind(viewport);
  // A drag may start anywhere on the banner.
  HitArea(view);
  return Column(view, Row().Gap(Space::kTight).Name("Markers").Bind(gaugeParent)).Gap(4).Name("ShopScroll");
}
