/*
 * Loads sprites by id and checks their measurements, palettes and pixels, and then how textures
 * are cut, pasted and scaled. An id is the path below the art folder without its ending, with an
 * optional part after @ that picks a palette. Two tests go through all the pictures that Content
 * lists, so a new picture is covered without a change here.
 */
#include "Platform/render/Sprite.h"

#include <gmock/gmock.h>
#include <malloc.h>

#include "Platform/Prelude.h"
#include "Platform/render/Texture.h"
#include "Platform/storage/Content.h"
#include "main/ExpectedLog.h"

namespace {

constexpr Pixel kRed{255, 0, 0, 255};

TEST(Sprite, TakesItsMeasurementsFromTheFile) {
  const Sprite fuel = Sprite::Load("obstacles/fuel_bomb_fuel");
  EXPECT_EQ(fuel.Bounds(), (Rect{0, -6, 72, 12}));
  EXPECT_EQ(Sprite::Load("obstacles/liquorice").Border(), (SliceBorder{30, 0, 30, 0}));
  EXPECT_EQ(Sprite::Load("emoji/🐸").Size(), Vec2(64));
  EXPECT_EQ(fuel, Sprite::Load("obstacles/fuel_bomb_fuel"));
}

TEST(Sprite, WhatIsMissingIsReportedOnceWithoutBeingDrawn) {
  for (const std::string id : {"board/nothing", "board/piece_R@Nothing", "emoji/x", "emoji/", "../art/board/piece_R"}) {
    // Made anew for each id, so the count starts from zero; two failed loads and the question
    // before them must log once.
    const ExpectedLog missing(id);
    EXPECT_FALSE(Sprite::Exists(id));
    EXPECT_FALSE(Sprite::Load(id));
    EXPECT_FALSE(Sprite::Load(id));
    EXPECT_EQ(missing.Count(), 1) << id;
  }
  EXPECT_FALSE(Sprite::Load(""));
}

TEST(Sprite, EveryShippedPictureLoads) {
  // Drops the four characters of "art/" and the four of ".svg": "art/board/piece_R.svg" has 21,
  // and the 13 from index 4 are "board/piece_R".
  for (const std::string& path : Content::List("art", ".svg"))
    EXPECT_TRUE(Sprite::Load(path.substr(4, path.size() - 8))) << path;
}

// The loader once laid the last dash of a dashed line with turns worked out from whatever its memory held. Fresh
// memory is filled with a byte here (an optimised build's allocator does that; a sanitized one fills it alike anyway).
TEST(Sprite, EveryShippedPictureIsDrawnTheSameWhateverMemoryTheLoaderIsGiven) {
  for (const std::string& path : Content::List("art", ".svg")) {
    const Sprite sprite = Sprite::Load(path.substr(4, path.size() - 8));
    for (const float density : {1.f, 1.40625f}) {
      const auto drawn = [&](int byte) {
        // The setting holds for the whole process, so it is put back to 0 right after the drawing.
        // The two fills differ in every bit, and pixels that depended on unset memory would differ
        // with them.
        mallopt(M_PERTURB, byte);
        const Texture pixels = sprite.Pixels(density);
        mallopt(M_PERTURB, 0);
        return pixels;
      };
      EXPECT_TRUE(drawn(0x5A) == drawn(0xA5)) << path << " at " << density;
    }
  }
}

TEST(Sprite, APaletteRecoloursIt) {
  const auto centre = [](std::string_view id) { return Sprite::Load(id).Pixels().GetPixel({32, 32}); };
  EXPECT_EQ(centre("tiles/Center@Hard").a, 255);
  EXPECT_NE(centre("tiles/Center@Hard"), centre("tiles/Center@League"));
  EXPECT_EQ(centre("tiles/Center@G"), centre("tiles/Center")) << "keys that a palette lacks come from the default";
}

TEST(Sprite, ATileFillsWholePixelsAtAnyDensity) {
  const Texture tile = Sprite::Load("tiles/Mask").Pixels(0.7f);
  ASSERT_EQ(tile.Size(), Vec2i(45));
  // The edge pixels count too: a size rounded without stretching the drawing would leave them
  // partly clear.
  EXPECT_THAT(tile.Pixels(), testing::Each(testing::Field(&Pixel::a, testing::Ge(250))));
}

TEST(Texture, BlocksAreCutAtTheEdges) {
  Texture texture({4, 4});
  // Columns 3 and 4 and rows -1 and 0 are asked for, of which just (3, 0) lies in the texture.
  texture.SetPixels({3, -1}, Texture({2, 2}, kRed));
  EXPECT_EQ(std::ranges::count(texture.Pixels(), kRed), 1);
  // Reading past the edge is allowed as well: (1, 2) counted from (2, -2) is (3, 0).
  EXPECT_EQ(texture.GetPixels({2, -2}, {3, 3}).GetPixel({1, 2}), kRed);
  EXPECT_EQ(Sprite::FromTexture(texture, {3, 0, 1, 1}, {}).Pixels(), Texture({1, 1}, kRed));
  // One of the four pixels averaged is red, so alpha is 255 / 4, rounded to 64, while the colour
  // stays full red.
  EXPECT_EQ(texture.Resized({2, 2}).GetPixel({1, 0}), (Pixel{255, 0, 0, 64})) << "empty pixels must not darken it";
  EXPECT_THROW(texture.SavePng("/nowhere/picture.png"), std::runtime_error);
}

}  // namespace
