/*
 * Lays text out in boxes and checks lines, bounds, fitted size and caret positions. Most
 * expectations are measured with TextLayout itself, by comparing one text or style with another,
 * so they do not depend on the exact widths of the font. Offsets into the text are counted in
 * bytes of UTF-8.
 */
#include "Platform/render/TextLayout.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"

namespace {

float WidthOf(std::string_view text, const TextStyle& style = {}) { return TextLayout::Measure(text, style).x; }

TEST(TextLayout, BreaksLinesToFitTheBox) {
  // Exactly as wide as two words. The height is 0 and yet does not limit the number of lines.
  const Rect box{0, 0, WidthOf("one two"), 0};
  const std::pair<std::string_view, int> cases[] = {
      {"", 1},      {"one two", 1}, {"one two one two", 2}, {"one two   ", 1},
      {"one\n", 2}, {"a\n\nb", 3},  {"oneoneoneone", 2}};
  for (const auto& [text, lineCount] : cases) {
    // Spaces at the end neither start a line nor widen the bounds, a final line break opens an
    // empty line, and a word wider than the box is split.
    const TextLayout layout(text, {}, box);
    EXPECT_EQ(layout.LineCount(), lineCount) << text;
    EXPECT_LE(layout.Bounds().width, box.width + 0.1f) << text;
  }
  EXPECT_EQ(TextLayout("one two one two", {.wraps = false}, box).LineCount(), 1);
  // No letter fits a box this narrow, yet each line takes one.
  EXPECT_EQ(TextLayout("abc", {}, {0, 0, 1, 0}).LineCount(), 3);
}

TEST(TextLayout, AlignsInTheBox) {
  const Rect box{10, 20, 300, 200};
  const auto bounds = [&](TextAlign align, VerticalAlign vertical) {
    return TextLayout("Play", {.align = align, .verticalAlign = vertical}, box).Bounds();
  };
  EXPECT_LT(glm::distance(bounds(TextAlign::Left, VerticalAlign::Bottom).Min(), box.Min()), 0.01f);
  EXPECT_LT(glm::distance(bounds(TextAlign::Center, VerticalAlign::Middle).Center(), box.Center()), 0.01f);
  EXPECT_LT(glm::distance(bounds(TextAlign::Right, VerticalAlign::Top).Max(), box.Max()), 0.01f);
}

TEST(TextLayout, ShrinksOrAbridgesWhatIsTooLong) {
  const std::string text = "Congratulations, champion";
  const Rect box{0, 0, 150, 60};
  for (const TextOverflow overflow : {TextOverflow::Shrink, TextOverflow::Ellipsis})
    for (const bool wraps : {true, false}) {
      const TextLayout layout(text, {.wraps = wraps, .overflow = overflow}, box);
      // The lower bound keeps the text from being shrunk or cut much further than the box
      // requires.
      EXPECT_THAT(layout.Bounds().width, testing::AllOf(testing::Gt(120), testing::Le(150.1f)));
      EXPECT_LE(layout.Bounds().height, box.height);
      // The default size is 32; an ellipsis cuts the text and leaves the size alone.
      EXPECT_EQ(layout.FittedSize() < 32, overflow == TextOverflow::Shrink);
    }
  // The smallest size wins over the box, even where the text cannot fit.
  EXPECT_FLOAT_EQ(TextLayout(text, {.overflow = TextOverflow::Shrink, .minSize = 20}, {0, 0, 9, 9}).FittedSize(), 20);
  EXPECT_EQ(TextLayout(text, {.overflow = TextOverflow::Ellipsis}, {0, 0, 1, 1}).LineCount(), 1);
}

TEST(TextLayout, ReadsOnlyWellFormedTagsAndOnlyWhenAsked) {
  // The closing tag without an opening one is swallowed too.
  EXPECT_EQ(WidthOf("<color=#FF0000>Win</color></b>"), WidthOf("Win"));
  EXPECT_EQ(WidthOf("<b>Win</b>", {.isBold = false}), WidthOf("Win"));
  EXPECT_EQ(WidthOf("<size=50%>Win</size>"), WidthOf("Win", {.size = 16}));
  EXPECT_GT(WidthOf("<b>Win</b>", {.hasMarkup = false}), WidthOf("Win") * 2);
  // Malformed tags, sizes out of range and a stray byte stay in the text as they are, so the width
  // is the same as with markup off.
  for (const char* text : {"a <3 b>", "<size=-1>", "<size=1e30>", "<color=nope>", "<b", "\xFF<"})
    EXPECT_EQ(WidthOf(text), WidthOf(text, {.hasMarkup = false})) << text;
}

TEST(TextLayout, KernsAndKeepsAComposedEmojiWhole) {
  EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.5f);
  // Each is made of several code points but has to take the width of a single emoji.
  for (const char* emoji : {"👍🏽", "👩‍🚀", "🇰🇷", "❤️"}) EXPECT_EQ(WidthOf(emoji), WidthOf("🐸")) << emoji;
}

TEST(TextLayout, CaretsAndOffsetsAgree) {
  const std::string text = "a한🐸 bb\nc";
  // The box ends after the first space, so "bb" wraps and the line break puts "c" on a third line.
  const TextLayout layout(text, {}, {5, 5, WidthOf("a한🐸 "), 300});
  ASSERT_EQ(layout.LineCount(), 3);
  // These are the offsets where a character starts, and the end: 한 takes three bytes from 1, the
  // frog four from 4. Offsets within a character are left out.
  for (const size_t offset : {0, 1, 4, 8, 9, 10, 11, 12, 13})
    EXPECT_EQ(layout.OffsetAt(layout.CaretAt(offset).Center()), offset);
  // Far to the right of "bb" the offset stops at 11, before the line break, and does not slip to
  // 12 on the next line.
  EXPECT_EQ(layout.OffsetAt({999, layout.CaretAt(9).Center().y}), 11u);
  EXPECT_EQ(layout.OffsetAt({999, -999}), text.size());
  EXPECT_GT(TextLayout("", {}).CaretAt(0).height, 0);
}

}  // namespace
