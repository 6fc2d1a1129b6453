/*
 * Draws one picture that samples the ways to show sprites and texts over a gradient. A single
 * renderer paints both groups at fixed places, sprites in the upper part and texts below them. The
 * origin is the middle of the screen and y grows upward, so lower items have smaller y values.
 */
#include "Platform/Prelude.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/GradientBackdrop.h"
#include "Platform/render/TextLayout.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "gallery/Gallery.h"

namespace {

/// Every way of drawing a sprite or a text, side by side.
class Sampler : public Renderer {
  void Draw(DrawList& list) override {
    DrawSprites(list);
    DrawTexts(list);
  }

  static void DrawSprites(DrawList& list) {
    const Sprite heart = Sprite::Load("board/piece_R"), frog = Sprite::Load("emoji/🐸");
    // Cells are 100 wide and high, with gaps of 10 across and 15 down. Column 1, row 1 starts at x
    // = -330 + 110 = -220 and y = 510 - 115 = 395.
    const auto place = [](float column, float row) { return Rect{-330 + column * 110, 510 - row * 115, 100, 100}; };
    list.Draw(heart, place(0, 0));
    list.Draw(heart, place(1, 0), {.isGrey = true});
    list.Draw(heart, place(2, 0), {.blend = Blend::Additive});
    list.Draw(Sprite::Load("obstacles/color_box_1@G"), place(3, 0));
    list.Draw(frog, place(4, 0));
    list.Draw(Sprite::Load("emoji/🌄").MaskedBy(heart), place(5, 0));

    list.DrawFilled(frog, place(0, 1), FillDirection::Clockwise, 0.7f);
    list.DrawFilled(frog, place(1, 1), FillDirection::BottomToTop, 0.6f);
    // The heart's shape bounds the tiled frogs. The clip has to be popped before the next draws,
    // or they would be cut to the heart as well.
    list.PushClip(heart, place(2, 1));
    list.DrawTiled(frog, place(2, 1), {}, 0.4f);
    list.PopClip();
    // Shares row 1 with the cells: column 2 ends at x = -330 + 220 + 100 = -10, so a strip from 0
    // stays clear of it.
    list.DrawSliced(Sprite::Load("obstacles/liquorice"), {0, 410, 320, 64});
    list.DrawTiled(Sprite::Load("tiles/Center@Normal"), {-330, 250, 650, 128});
  }

  static void DrawTexts(DrawList& list) {
    const Color ink = Color::Hex(0x4A2410);
    // The pale box is drawn before its text, so the text lies on top and the picture shows where
    // wrapping, shrinking and cutting off take place.
    const auto show = [&](std::string_view text, const TextStyle& style, const Rect& box) {
      list.DrawRect(box, {Color::White().WithAlpha(0.35f)});
      TextLayout(text, style, box).Draw(list);
    };
    show("Level 128", {.size = 96, .outlineWidth = 7, .outlineColor = ink, .shadowOffset = {0, -6}},
         {-330, 100, 650, 130});
    show(
        "Match <b>three</b> or more to clear <color=#C01848>jam</color>, and <size=150%>five</size> to make a "
        "rainbow. Every line wraps where it should. AVATAR, Ångström, jiffy!",
        {.size = 30, .isBold = false, .color = ink, .align = TextAlign::Left}, {-330, -110, 650, 190});
    show("안녕하세요 ₩1,200 €4.99 ₹80 Привет ★ 🐸👍🏽🇰🇷❤️", {.size = 34, .color = ink}, {-330, -230, 650, 100});
    // This box and the next split the 650 width: -330 to -15 and 5 to 320, with a gap of 20.
    show("Shrinks until it fits its box", {.size = 48, .color = ink, .overflow = TextOverflow::Shrink},
         {-330, -320, 315, 70});
    show("A name that is far too long", {.color = ink, .wraps = false, .overflow = TextOverflow::Ellipsis},
         {5, -320, 315, 70});
    show("Small print stays readable: 0123456789", {.size = 18, .outlineWidth = 2, .outlineColor = ink},
         {-330, -380, 650, 40});
  }
};

}  // namespace

GALLERY_PAGE(Drawing) {
  Node& node = Node::Create("Sampler");
  node.Add<Camera>();
  node.Add<GradientBackdrop>(std::vector{Color::Hex(0x5B3FA8), Color::Hex(0xF08A7A), Color::Hex(0xFFD9A0)});
  node.Add<Sampler>();
  gallery.Shoot("drawing");
}
