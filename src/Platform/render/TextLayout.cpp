#include "Platform/render/TextLayout.h"

#include "Platform/render/Atlas.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/StyledText.h"

namespace Platform {
namespace {

/// A line's height, and its baseline below its top. They put capitals and digits in the middle of the line.
constexpr float kLineEms = 1.2f;
constexpr float kBaselineEms = 0.95f;
constexpr float kCapitalMiddleEms = kBaselineEms - kLineEms / 2;
constexpr float kShrinkStep = 0.96f;
/// Lets a text fit the very size that it was measured at, whatever the rounding on the way.
constexpr float kFitSlack = 0.01f;
constexpr int kMaxEmPixels = 512;

struct Line {
  size_t first = 0;
  /// Past its last character. The "\n" that ends it, or the spaces at which it wraps, belong to it.
  size_t end = 0;
  /// Without the spaces at which it wraps.
  float width = 0;
  /// That of its largest character.
  float size = 0;
  Vec2 topLeft{0};

  float Height() const { return size * kLineEms; }
};

float ShareBefore(TextAlign align) { return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5f : 1; }

float ShareAbove(VerticalAlign align) {
  return align == VerticalAlign::Top ? 0 : align == VerticalAlign::Middle ? 0.5f : 1;
}

}  // namespace

/// The lines of a text, at full size about the box's lower left corner; `scale` then shrinks them towards that corner.
struct TextLayout::Setting {
  Setting(std::string_view text, const TextStyle& style, Vec2 box) : style(style), box(box) { Lay(text); }

  /// Sets another text in the room of this one's lists.
  void Relay(std::string_view text, const TextStyle& newStyle, Vec2 newBox) {
    style = newStyle;
    box = newBox;
    extent = {};
    bounds = {};
    scale = 1;
    Lay(text);
  }

  void Lay(std::string_view text) {
    ReadStyledText(text, style, characters);
    textEnd = text.size();
    BreakLines();
    if (style.overflow == TextOverflow::Shrink) Shrink();
    if (style.overflow == TextOverflow::Ellipsis) Abridge();
    Align();
  }

  Vec2 Room() const {
    const auto limit = [this](float side) { return side > 0 ? side / scale + kFitSlack : INFINITY; };
    return {limit(box.x), limit(box.y)};
  }
  bool Fits() const { return extent.x <= Room().x && extent.y <= Room().y; }
  float Step(size_t index, const Line& line) const {
    return characters[index].advance + (index > line.first ? characters[index].kerning : 0);
  }

  /// The longest line from `first` that fits. It wraps at a space or a hyphen, or inside a word that fills it alone.
  Line TakeLine(size_t first) {
    const float room = style.wraps ? Room().x : INFINITY;
    Line line{first, first};
    std::optional<Line> wrapped;
    float inkWidth = 0;
    for (size_t i = first; i < characters.size(); ++i) {
      const char32_t code = characters[i].code;
      if (code != ' ' && code != '\n' && i > first && line.width + Step(i, line) > room) {
        splitsWord |= !wrapped;
        return wrapped.value_or(line);
      }
      line = {first, i + 1, line.width + Step(i, line), std::max(line.size, characters[i].size)};
      if (code == '\n') break;
      if (code != ' ') inkWidth = line.width;
      const bool isHyphen = code == '-' && i > first && characters[i - 1].code != ' ';
      if (code == ' ' || isHyphen || characters[i].emoji) wrapped = Line{first, line.end, inkWidth, line.size};
    }
    if (line.width > room) line.width = inkWidth;
    return line;
  }

  void BreakLines() {
    lines.clear();
    splitsWord = false;
    for (size_t first = 0; first < characters.size(); first = lines.back().end) lines.push_back(TakeLine(first));
    if (characters.empty() || characters.back().code == '\n')
      lines.push_back({characters.size(), characters.size(), 0, style.size});

    extent = {};
    float depth = 0;
    for (Line& line : lines) {
      line.topLeft.y = -depth;
      extent = {std::max(extent.x, line.width), depth + line.Height()};
      depth += line.Height() * style.lineSpacing;
    }
  }

  void Shrink() {
    const float minScale = std::max(style.minSize, 1.f) / style.size;
    while (scale > minScale && (splitsWord || !Fits())) {
      scale = std::max(scale * kShrinkStep, minScale);
      BreakLines();
    }
  }

  void Abridge() {
    // One line stays, however low the box is.
    const auto isShortEnough = [this] { return lines.size() == 1 ? extent.x <= Room().x : Fits(); };
    if (isShortEnough()) return;
    const auto isLastShown = [this](const Line& line) {
      return line.width > Room().x || line.Height() - line.topLeft.y > Room().y;
    };
    characters.resize(std::ranges::find_if(lines, isLastShown)->end);

    StyledCharacter dots = ReadStyledText("…", style).front();
    characters.push_back(dots);
    while (characters.size() > 1) {
      characters.pop_back();
      dots.offset = textEnd = characters.back().offset;
      characters.back() = dots;
      if (characters.size() > 1 && characters[characters.size() - 2].code == ' ') continue;
      BreakLines();
      if (isShortEnough()) return;
    }
    BreakLines();
  }

  void Align() {
    const Vec2 size = glm::max(box, 0.f) / scale;
    const float top = size.y - (size.y - extent.y) * ShareAbove(style.verticalAlign);
    pens.assign(characters.size(), Vec2(0));
    for (Line& line : lines) {
      line.topLeft = {(size.x - line.width) * ShareBefore(style.align), top + line.topLeft.y};
      Vec2 pen = line.topLeft - Vec2(0, line.size * kBaselineEms);
      for (size_t i = line.first; i < line.end; ++i) {
        pen.x += Step(i, line);
        pens[i] = pen - Vec2(characters[i].advance, 0);
      }
    }
    bounds = {(size.x - extent.x) * ShareBefore(style.align), top - extent.y, extent.x, extent.y};
  }

  /// Where the caret before a character of the line stands, or the one after its last.
  float CaretX(const Line& line, size_t index) const {
    if (index < line.end) return pens[index].x;
    return line.end > line.first ? pens[index - 1].x + characters[index - 1].advance : line.topLeft.x;
  }

  Rect Placed(const Rect& rect, const Rect& in) const {
    return Rect::FromCorners(in.Min() + rect.Min() * scale, in.Min() + rect.Max() * scale);
  }

  TextStyle style;
  Vec2 box;
  std::vector<StyledCharacter> characters;
  size_t textEnd;
  std::vector<Line> lines;
  /// For each character, its place on the baseline.
  std::vector<Vec2> pens;
  Vec2 extent{0};
  Rect bounds;
  float scale = 1;
  bool splitsWord = false;
};

/// Draws the layers of a text: shadow, outline and letters.
class TextLayout::Painter {
public:
  Painter(const Setting& setting, Vec2 origin, DrawList& list) : setting(setting), origin(origin), list(list) {
    const Vec2 shown = list.PixelsPerUnit();
    density = atlas.DensityFor(std::max(shown.x, shown.y));
  }

  /// With no colour given, each character takes its own.
  void DrawLayer(Vec2 shift, float outlineWidth, std::optional<Color> color, const Color& tint) {
    for (size_t i = 0; i < setting.characters.size(); ++i) {
      const StyledCharacter& character = setting.characters[i];
      const Vec2 pen = origin + (setting.pens[i] + shift) * setting.scale;
      const float size = character.size * setting.scale;
      if (!list.IsVisible(Rect::Around(pen, Vec2(size * 4)))) continue;
      if (character.glyph.code)
        DrawGlyph(character.glyph, OnPixelRow(pen), size, outlineWidth * setting.scale,
                  color.value_or(character.color) * tint);
      else if (character.emoji && !color)
        list.Draw(character.emoji,
                  Rect::Around(pen + Vec2(kEmojiEms / 2, kCapitalMiddleEms) * size, Vec2(kEmojiEms * size)),
                  {Color::White().WithAlpha(character.color.a * tint.a)});
    }
  }

private:
  /// Upright text is sharper with its baseline between two rows of pixels.
  Vec2 OnPixelRow(Vec2 pen) const {
    const Affine& toScreen = list.LocalToScreen();
    if (toScreen.xAxis.y != 0 || toScreen.yAxis.y == 0) return pen;
    const float y = toScreen.Point(pen).y;
    return {pen.x, pen.y + (std::round(y) - y) / toScreen.yAxis.y};
  }

  void DrawGlyph(const Fonts::Glyph& glyph, Vec2 pen, float size, float outlineWidth, const Color& color) {
    const int emPixels = std::clamp(RoundToInt(size * density), 1, kMaxEmPixels);
    const float unitsPerPixel = size / emPixels;
    const AtlasSlot& slot = atlas.SlotOf(glyph, emPixels, std::min(outlineWidth, size) / unitsPerPixel);
    const Rect rect =
        Rect::FromCorners(pen + slot.placement.Min() * unitsPerPixel, pen + slot.placement.Max() * unitsPerPixel);
    if (slot.page) list.AddQuad(slot, rect, {0, 0, 1, 1}, {color});
  }

  const Setting& setting;
  Vec2 origin;
  DrawList& list;
  Atlas& atlas = Atlas::Get();
  float density;
};

void TextLayout::Set(std::string_view newText, const TextStyle& newStyle, const Rect& newBox) {
  const bool isSame = setting && newText == text && newStyle == style && newBox.Size() == box.Size();
  box = newBox;
  if (isSame) return;
  text = newText;
  style = newStyle;
  setting = std::make_shared<Setting>(text, style, box.Size());
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float width) {
  TextStyle fullSize = style;
  fullSize.overflow = TextOverflow::Spill;
  // A label that changes its text is measured again for every layout pass: the lists of one setting serve them all.
  thread_local Setting measuring({}, fullSize, {});
  measuring.Relay(text, fullSize, {width, 0});
  return measuring.extent;
}

float TextLayout::LineHeight(const TextStyle& style) { return style.size * kLineEms * style.lineSpacing; }

Rect TextLayout::Bounds() const { return setting ? setting->Placed(setting->bounds, box) : Rect{}; }

int TextLayout::LineCount() const { return setting ? static_cast<int>(setting->lines.size()) : 0; }

float TextLayout::FittedSize() const { return style.size * (setting ? setting->scale : 1); }

Rect TextLayout::CaretAt(size_t offset) const {
  if (!setting) return {};
  const auto& characters = setting->characters;
  const size_t index = std::ranges::lower_bound(characters, offset, {}, &StyledCharacter::offset) - characters.begin();
  const Line& line = *std::prev(std::ranges::upper_bound(setting->lines, index, {}, &Line::first));
  return setting->Placed({setting->CaretX(line, index), line.topLeft.y - line.Height(), 0, line.Height()}, box);
}

size_t TextLayout::OffsetAt(Vec2 point) const {
  if (!setting) return 0;
  point = (point - box.Min()) / setting->scale;
  const Line& line = *std::ranges::min_element(setting->lines, {}, [&](const Line& candidate) {
    return std::abs(candidate.topLeft.y - candidate.Height() / 2 - point.y);
  });
  // The caret past the end of any other line would stand on the next one.
  const size_t last = &line == &setting->lines.back() ? line.end : line.end - 1;
  size_t index = line.first;
  while (index < last && point.x > setting->pens[index].x + setting->characters[index].advance / 2) ++index;
  return index < setting->characters.size() ? setting->characters[index].offset : setting->textEnd;
}

void TextLayout::Draw(DrawList& list, const Color& tint) const {
  if (!setting || tint.a <= 0 || style.size <= 0) return;
  Painter painter(*setting, box.Min(), list);
  const Color backing = tint.WithAlpha(tint.a * style.color.a);
  const float outline = std::max(style.outlineWidth, 0.f);
  if (style.shadowOffset != Vec2(0)) painter.DrawLayer(style.shadowOffset, outline, style.shadowColor, backing);
  if (outline > 0) painter.DrawLayer({}, outline, style.outlineColor, backing);
  painter.DrawLayer({}, 0, std::nullopt, tint);
}

}  // namespace Platform
