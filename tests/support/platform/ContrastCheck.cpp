#include "support/platform/ContrastCheck.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "Platform/render/Rendering.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectMask.h"
#include "Platform/ui/RectTransform.h"

using namespace Platform;

namespace ContrastCheck {
namespace {

/// A pixel that differs less than this on every channel from the screen without labels shows no letter.
constexpr int kInkStep = 10;
/// Within this on every channel, a pixel shows one of the label's own colours.
constexpr int kOwnColourStep = 8;
/// A label shows in its own colours on at least this share of its letters' pixels. One under a dim, or fading in or
/// out, is not yet there to be read.
constexpr float kShownShare = 0.15f;
/// Fewer pixels than this are a sliver of a label at a clip's edge.
constexpr int kLeastInk = 24;
/// The share of a label's letters that may lie on something that they read worse against.
constexpr float kSpareShare = 0.2f;
/// An outline at least this wide shows all round the letters.
constexpr float kLeastRimPixels = 1;
/// How far an outline and a shadow reach past the label's rectangle, in pixels.
constexpr int kBleed = 4;

float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const Color& colour) {
  return 0.2126f * Linear(colour.r) + 0.7152f * Linear(colour.g) + 0.0722f * Linear(colour.b);
}

float Luminance(Pixel pixel) { return Luminance(pixel.ToColor()); }

bool IsNear(Pixel a, Pixel b, int step) {
  return std::abs(a.r - b.r) <= step && std::abs(a.g - b.g) <= step && std::abs(a.b - b.b) <= step;
}

/// The colours that a label paints its letters in: its own, and those of any colour tags in its text.
struct Inks {
  std::vector<Color> fills;
  std::optional<Color> outline;
};

Inks InksOf(const Label& label, const Color& paint) {
  const TextStyle& style = label.Style();
  Inks inks;
  inks.fills.push_back(style.color * paint);
  if (style.hasMarkup) {
    static const std::regex tag("<color=(#[0-9A-Fa-f]{6})>");
    const std::string& text = label.Text();
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it)
      if (const std::optional<Color> colour = Color::Parse((*it)[1].str())) inks.fills.push_back(*colour * paint);
  }
  if (style.outlineWidth > 0 && style.outlineColor.a > 0) inks.outline = style.outlineColor * paint;
  return inks;
}

/// An outline that is wide enough to be seen all round the letters is what they stand on, wherever they are: they read
/// against it. Without one they read against what is behind them.
float RatioOn(const Inks& inks, bool hasRim, float background) {
  float least = 21;
  for (const Color& fill : inks.fills)
    least = std::min(least, Ratio(Luminance(fill), hasRim ? Luminance(*inks.outline) : background));
  return least;
}

/// A label that a list's clip cuts is on its way into view or out of it, under the list's edge.
bool IsCutByAClip(const Node& node, const Rect& rect) {
  constexpr float kPixel = 1;
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    const RectMask* mask = above->Get<RectMask>();
    const RectTransform* clip = above->Get<RectTransform>();
    if (!mask || !mask->IsActiveAndEnabled() || !clip) continue;
    const Rect area = clip->ScreenRect();
    if (rect.x < area.x - kPixel || rect.y < area.y - kPixel || rect.Max().x > area.Max().x + kPixel ||
        rect.Max().y > area.Max().y + kPixel)
      return true;
  }
  return false;
}

std::optional<float> Measure(const Label& label, const Texture& shot, const Texture& behind) {
  const Color paint = label.PaintAt(CanvasGroup::EffectOn(label.GetNode()).alpha).color;
  const Inks inks = InksOf(label, paint);
  // A label on its way in or out is measured once it is there.
  if (inks.fills.front().a < 0.95f) return std::nullopt;
  std::vector<Pixel> own;
  for (const Color& fill : inks.fills) own.push_back(Pixel::From(fill.WithAlpha(1)));
  if (inks.outline) own.push_back(Pixel::From(inks.outline->WithAlpha(1)));

  const RectTransform& rectTransform = *label.GetNode().Get<RectTransform>();
  const Rect rect = rectTransform.ScreenRect();
  if (IsCutByAClip(label.GetNode(), rect)) return std::nullopt;
  const float pixelsPerUnit = rectTransform.Size().y > 0 ? rect.height / rectTransform.Size().y : 1;
  const bool hasRim = inks.outline && label.Style().outlineWidth * pixelsPerUnit >= kLeastRimPixels;
  const Vec2i low = glm::max(Vec2i(glm::floor(rect.Min())) - kBleed, Vec2i(0));
  const Vec2i high = glm::min(Vec2i(glm::ceil(rect.Max())) + kBleed, shot.Size());
  std::vector<float> ratios;
  int inked = 0;
  for (int y = low.y; y < high.y; ++y)
    for (int x = low.x; x < high.x; ++x) {
      const Pixel letter = shot.GetPixel({x, y});
      const Pixel ground = behind.GetPixel({x, y});
      if (IsNear(letter, ground, kInkStep)) continue;
      ++inked;
      // Only the label's own colours: its rectangle may hold another label, or the edge of a picture.
      if (std::ranges::none_of(own, [letter](Pixel colour) { return IsNear(letter, colour, kOwnColourStep); }))
        continue;
      ratios.push_back(RatioOn(inks, hasRim, Luminance(ground)));
    }
  if (std::ssize(ratios) < kLeastInk || std::ssize(ratios) < kShownShare * static_cast<float>(inked))
    return std::nullopt;
  const auto spare = ratios.begin() + static_cast<std::ptrdiff_t>(kSpareShare * static_cast<float>(ratios.size()));
  std::ranges::nth_element(ratios, spare);
  return *spare;
}

}  // namespace

float Ratio(float luminanceA, float luminanceB) {
  const auto [dark, light] = std::minmax(luminanceA, luminanceB);
  return (light + 0.05f) / (dark + 0.05f);
}

std::vector<Reading> FaintLabels(const Texture& shot) {
  std::vector<Label*> labels;
  for (Label* label : Scenes::FindAll<Label>())
    if (label->IsActiveAndEnabled() && !label->Text().empty() && label->GetNode().Get<RectTransform>())
      labels.push_back(label);

  // Clear rather than disabled, so that no layout changes.
  std::vector<float> alphas;
  for (Label* label : labels) alphas.push_back(std::exchange(label->color.a, 0.f));
  const Texture behind = Rendering::Screenshot();
  for (size_t i = 0; i < labels.size(); ++i) labels[i]->color.a = alphas[i];

  std::vector<Reading> faint;
  for (const Label* label : labels)
    if (const std::optional<float> ratio = Measure(*label, shot, behind); ratio && *ratio < kLeastRatio)
      faint.push_back({label->GetNode().Path(), label->Text(), *ratio});
  return faint;
}

}  // namespace ContrastCheck
