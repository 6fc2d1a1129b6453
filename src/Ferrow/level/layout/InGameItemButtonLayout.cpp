/*
 * Builds the copy of a booster button that is lifted over the dark: the booster's picture, a count
 * in the corner and a lock, all within one tappable plate. The type and the stock are not known
 * here; the bound fields take them later.
 */
#include "Ferrow/level/InGameItemButton.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// As large as a button of the bar, which the copy covers.
constexpr float kSide = 128;
constexpr float kIconSide = 92;
constexpr float kCountSide = 52;
constexpr const char* kCountSprite = "ui/badge";
constexpr const char* kNoCountSprite = "hud/plus";

}  // namespace

Widget InGameItemButton::Compose() {
  // Both backings are loaded up front, so the count can change between the badge and the plus
  // sign. The picture below starts with the badge.
  enableCountSprite = Sprite::Load(kCountSprite);
  disableCountSprite = Sprite::Load(kNoCountSprite);
  const Widget count = Stack(Picture(kCountSprite).Stretch().Bind(countBackgroundImage),
                             Number(Bind(text)).Type(TypeSize::Small).Outline(Tone::Night))
                           .Name("Count")
                           .Size(kCountSide)
                           .At(Anchor::kBottomRight, {-2, 2})
                           .Bind(boosterCounter);
  const Widget lock = Column(Icon("ui/lock", 64)).Name("Lock").At(Anchor::kCenter).Hidden().Bind(lockImage);
  const auto face =
      Tappable(
          Plate(Tone::Calm,
                Stack(Picture("").Name("Booster").Size(kIconSide).At(Anchor::kCenter).Bind(boosterImage), count, lock))
              .Size(kSide))
          .Name("Item")
          .Bind(button);
  return Stack(face).Name("Lifted").Size(kSide);
}
