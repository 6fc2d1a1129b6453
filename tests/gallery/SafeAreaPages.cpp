/*
 * Photographs a mock lobby on two tall screens with unsafe strips at the top and bottom, to show
 * how the safe-area components fit it. The shooting helper sets the screen's size and safe area
 * first, because the lobby reads the screen's metrics while it is being built. The bars carry
 * safe-area margins, the map between them carries the two panel components, and tinted bands mark
 * the strips the content should keep clear of.
 */
#include "Ferrow/common/safearea/SafeAreaMargin.h"
#include "Larchway.Module.Template/ui/NotchScreenPanel.h"
#include "Larchway.Module.Template/ui/TerribleResolutionPanel.h"
#include "Platform/device/Screen.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Kit;

namespace {

/// A tinted patch of the unsafe part of the screen, drawn over everything so that the picture shows the fit.
Widget UnsafeBand(const char* name, Vec2 anchorMin, Vec2 anchorMax, Widget mark) {
  // An alpha of 0.45 leaves whatever lies under the band visible, so an overlap can be seen in the
  // picture.
  const auto tint = [](Image& image) { image.color = {0.85f, 0.1f, 0.35f, 0.45f}; };
  const Widget band = Stack(Picture("white").Stretch().Tune<Image>(tint), mark).Name(name).Stretch();
  // Anchors are fractions of the parent, so the band needs no pixel size. They are set after
  // Stretch, which would otherwise leave the band over the whole screen.
  RectTransform::Of(band.GetNode()).SetAnchors(anchorMin, anchorMax);
  return band;
}

/// A lobby: a top bar of counters, the next level on a well that fills the middle, and a bar of tabs at the bottom.
Widget Lobby() {
  // Generic, because the top and the bottom margin are different types that share this field.
  const auto extend = [](auto& margin) { margin.extend = true; };
  const Widget topBar =
      Slab(Tone::Night, Row(Counter("ui/heart", Verbatim("5")), Counter("ui/coin", Verbatim("1,250")),
                            Counter("ui/star", Verbatim("36")), IconButton(Tone::Calm, "ui/icon_gear"))
                            .Gap(Space::kNormal))
          .Gather(Anchor::kBottom)
          .Pad({16, 16, 0, 18})
          .Name("TopBar")
          .At(Anchor::kTop)
          .Wide()
          .Height(148)
          .With<SafeAreaTopMargin>()
          .Tune<SafeAreaTopMargin>(extend);

  const Widget level =
      Panel(Tone::Calm,
            Column(Ribbon(Tone::Pink, Verbatim("Level 12")),
                   Row(Icon("ui/star", 72), Icon("ui/star", 88), Icon("ui/star_empty", 72)),
                   Well(Row(Stack(Icon("emoji/🍬", 72), Badge(Verbatim("30"), Tone::Calm).Over(Anchor::kBottomRight)),
                            Stack(Icon("emoji/📦", 72), Badge(Verbatim("12"), Tone::Calm).Over(Anchor::kBottomRight)),
                            Stack(Icon("emoji/🍯", 72), Badge(Verbatim("4"), Tone::Calm).Over(Anchor::kBottomRight)))
                            .Gap(Space::kWide)),
                   TextButton(Tone::Go, Verbatim("Play")).Wide()));
  // The insets of 150 and 170 are both larger than either bar's height, 148 and 140, so the map
  // clears the bars before any margin is added.
  const Widget map = Well(Stack(level)).Name("Map").Stretch({24, 24, 150, 170});
  // Both components are on the map in both pages; the pages differ only in the screen they set.
  map.GetNode().Add<NotchScreenPanel>();
  map.GetNode().Add<TerribleResolutionPanel>();

  const Widget bottomBar =
      Slab(Tone::Night, Row(IconButton(Tone::Reward, "ui/coin"), IconButton(Tone::Go, "ui/icon_play"),
                            IconButton(Tone::Pink, "ui/heart"), IconButton(Tone::Calm, "ui/icon_info"))
                            .Gap(Space::kWide))
          .Gather(Anchor::kTop)
          .Pad({16, 16, 18, 0})
          .Name("BottomBar")
          .At(Anchor::kBottom)
          .Wide()
          .Height(140)
          .With<SafeAreaBottomMargin>()
          .Tune<SafeAreaBottomMargin>(extend);

  // Read at build time, so the bands fit the screen set just before. For 1080x2400 with insets of
  // 110 and 70, the top band starts at 2290/2400, about 0.954, and the bottom one ends at 70/2400,
  // about 0.029.
  const ScreenMetrics screen = ScreenMetrics::Now();
  const Widget notch = Picture("ui/pill_dark").Size(220, 44).At(Anchor::kTop, {0, -8});
  const Widget homeBar = Picture("ui/pill").Size(240, 14).Over(Anchor::kCenter);
  return Overlay(Backdrop(), map, topBar, bottomBar,
                 UnsafeBand("UnsafeTop", {0, screen.SafeMaxFraction().y}, {1, 1}, notch),
                 UnsafeBand("UnsafeBottom", {0, 0}, {1, screen.SafeMinFraction().y}, homeBar));
}

void ShootLobby(Gallery& gallery, std::string_view name, Vec2i size, float topInset, float bottomInset) {
  Screen::SetSize(size);
  // The rectangle is x, y, width, height with y measured from the bottom: 2400 with insets of 110
  // and 70 gives y = 70 and a height of 2220.
  Screen::SetSafeArea({0, bottomInset, static_cast<float>(size.x), size.y - topInset - bottomInset});
  TemplateOf("Lobby", Lobby).Instantiate(&MakeCanvas("Canvas"));
  StepFrames(3);
  gallery.Shoot(name);
}

}  // namespace

GALLERY_PAGE(SafeAreaNotched) { ShootLobby(gallery, "safe_area_notched_1080x2400", {1080, 2400}, 110, 70); }

GALLERY_PAGE(SafeAreaTerrible) { ShootLobby(gallery, "safe_area_terrible_1080x2436", {1080, 2436}, 132, 102); }
