#include "Ferrow/shop/BundleBanner.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kBannerArt = 104;
/// How far the glow reaches past the picture, above and below as on the sides.
constexpr float kGlowMargin = 12;
/// How far the countdown stands up from the foot of the banner's picture.
constexpr float kTimerRise = 10;
/// The room under the picture for the lower half of the countdown, above the banner's name.
constexpr float kTimerRoom = 4;
/// The slot keeps its width while its banners come and go, so that it can stand against the right edge.
constexpr float kSlotWidth = 160;

struct BannerLook {
  const char* name;
  const char* art;
  const char* term;
};

template <class Banner>
Widget MakeBanner(const BannerLook& look, std::vector<Ref<BundleBannerBase>>& banners, bool hasTimer) {
  Node& node = NewNode(look.name);
  Banner& banner = node.Add<Banner>();
  Kit::Compose(node, [&]() -> Widget {
    // The countdown sits on the picture's foot, so that a banner with one is no taller than one without and clears
    // the lobby's buttons below the slot.
    Widget timer = Slab(Tone::Night, Number(Bind(banner.txtTimer)).Type(TypeSize::Tiny))
                       .Name("Timer")
                       .Over(Anchor::kBottom, {0, kTimerRise});
    if (!hasTimer) timer = timer.Hidden();
    return Tappable(Column(Stack(Icon("shop/banner_glow", kBannerArt + kGlowMargin), Icon(look.art, kBannerArt), timer),
                           Slab(Tone::Pink, Number(Term(look.term)).Type(TypeSize::Tiny)))
                        .Gap(hasTimer ? kTimerRoom : -6),
                    &BundleBannerBase::OnClickBanner)
        .Name("Button");
  });
  banners.emplace_back(banner);
  return WidgetOf<Banner>(node).Hidden();
}

}  // namespace

Widget BundleBannerContainer::Compose() {
  return Column(MakeBanner<WelcomeBundleBanner>({"WelcomeBanner", "shop/item_14", "Banner_Welcome"}, banners, false),
                MakeBanner<WeekendBundleBanner>({"WeekendBanner", "shop/item_18", "Banner_Weekend"}, banners, true),
                MakeBanner<EpisodeClearBundleBanner>({"EpisodeClearBanner", "shop/item_21", "Banner_EpisodeClear"},
                                                     banners, true),
                MakeBanner<EasterBundleBanner>({"EasterBanner", "shop/item_22", "Banner_Easter"}, banners, true))
      .Width(kSlotWidth)
      .Name("BundleBanners");
}
