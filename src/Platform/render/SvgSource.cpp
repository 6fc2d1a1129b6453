/*
 * Loads an SVG file, prepares its text once and renders it at any size asked for. The constructor
 * reads the measurements from the root element, adds a `viewBox` if there is none and puts the
 * palette's colours in. `Rasterise` then works on a copy of that text, so it can run again for
 * other sizes. Faults found while constructing throw, whereas a picture that SDL cannot load is
 * only logged.
 */
#include "Platform/render/SvgSource.h"

#include <SDL_image.h>

#include <map>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/core/Text.h"
#include "Platform/render/Surface.h"
#include "Platform/storage/Content.h"

namespace Platform::detail {
namespace {

constexpr std::string_view kDefaultPalette = "default";

struct Palettes {
  Palettes() { Read(Content::ReadJson("art/palettes.json"), colors); }

  // A key that the palette lacks is looked up in the default one, where the recursion ends with
  // null. An unknown palette makes `at` throw, so `Exists` should be asked first.
  const std::string* Find(std::string_view palette, const std::string& key) const {
    const auto& entries = colors.at(std::string(palette));
    if (const auto found = entries.find(key); found != entries.end()) return &found->second;
    return palette == kDefaultPalette ? nullptr : Find(kDefaultPalette, key);
  }

  std::map<std::string, std::map<std::string, std::string>> colors;
};

ProcessState<Palettes> palettes;

// "atlas/name@dark" gives "art/atlas/name.svg". Without an "@", `substr` takes the whole id.
std::string PathOf(std::string_view id) { return fmt::format("art/{}.svg", id.substr(0, id.find('@'))); }

std::string_view PaletteOf(std::string_view id) {
  const size_t mark = id.find('@');
  return mark == id.npos ? kDefaultPalette : id.substr(mark + 1);
}

}  // namespace

bool SvgSource::Exists(std::string_view id) {
  return Content::Exists(PathOf(id)) && palettes->colors.contains(std::string(PaletteOf(id)));
}

// `path` must stay declared before `svg` in the class, since members are initialised in that order
// and `svg` is read through `path`.
SvgSource::SvgSource(std::string_view spriteId) : path(PathOf(spriteId)), svg(Content::Read(path)) {
  id = spriteId;
  const std::vector<float> width = RootNumbers("width", 1);
  const std::vector<float> height = RootNumbers("height", 1);
  // Written as a negated "greater than" so that NaN is refused as well as zero and less.
  if (width.empty() || height.empty() || !(width[0] > 0 && height[0] > 0)) Fail("the root needs a width and a height");
  size = {width[0], height[0]};

  if (const auto numbers = RootNumbers("data-pivot", 2); !numbers.empty()) pivot = {numbers[0], numbers[1]};
  if (const auto numbers = RootNumbers("data-slice", 4); !numbers.empty())
    border = {numbers[0], numbers[1], numbers[2], numbers[3]};
  // Without a `viewBox`, another width and height would change only the canvas and not scale the
  // drawing. A root of 64 by 32 gets "0 0 64 32".
  if (RootNumbers("viewBox", 4).empty()) svg.insert(RootEnd(), fmt::format(R"( viewBox="0 0 {} {}")", size.x, size.y));
  ApplyPalette(PaletteOf(id));
}

Texture SvgSource::Rasterise(Vec2i pixels) const {
  // The loader's own scaling keeps the aspect ratio, which leaves a half-covered last row and so seams between tiles.
  // Later attributes override earlier ones, so these stretch the picture over whole pixels instead.
  std::string sized = svg;
  sized.insert(RootEnd(), fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", pixels.x, pixels.y));

  // The stream reads straight from `sized` without copying it, so the string must live until the
  // stream is closed.
  SDL_RWops* stream = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  const Surface surface(IMG_LoadSVG_RW(stream));
  // `IMG_LoadSVG_RW` leaves the stream open, so it is closed here whether or not loading worked.
  SDL_RWclose(stream);
  if (!surface) Log::Error("content/{}: {}", path, SDL_GetError());
  return ToTexture(surface).Resized(pixels);
}

// Gives the place just before ">" or "/>", where a new attribute can be inserted. It is searched
// for anew each time because edits to `svg` move it. A missing "<svg" passes npos on to the outer
// `find`, so one check covers both cases.
size_t SvgSource::RootEnd() const {
  const size_t end = svg.find('>', svg.find("<svg"));
  if (end == svg.npos) Fail("there is no <svg> element");
  return svg[end - 1] == '/' ? end - 1 : end;
}

std::vector<float> SvgSource::RootNumbers(std::string_view attribute, size_t count) const {
  std::string root = svg.substr(0, RootEnd());
  // Makes "0,0,64,64" split like "0 0 64 64", and lets an attribute that starts its own line match
  // the leading space in `opening`. That space keeps "width" from matching inside "stroke-width".
  std::ranges::replace_if(root, [](char c) { return c == '\n' || c == '\t' || c == ','; }, ' ');
  const std::string opening = fmt::format(" {}=\"", attribute);
  const size_t found = root.find(opening, root.find("<svg"));
  if (found == root.npos) return {};

  const size_t start = found + opening.size();
  std::vector<float> numbers;
  for (const auto& word : Text::Split(root.substr(start, root.find('"', start) - start), ' ', Text::Empties::Skip)) {
    const std::optional<float> number = Text::ParseFloat(word);
    if (!number) Fail(fmt::format("{} holds \"{}\", which is not a plain number", attribute, word));
    numbers.push_back(*number);
  }
  if (numbers.size() != count) Fail(fmt::format("{} needs {} number(s)", attribute, count));
  return numbers;
}

void SvgSource::ApplyPalette(std::string_view paletteName) {
  constexpr std::string_view kOpening = "var(--";
  // With "leaf" set to "#00FF00", "var(--leaf)" becomes "#00FF00". The search goes on one
  // character past the start of the replacement, so a colour that itself began with "var(--" would
  // not be expanded again and again.
  for (size_t at = svg.find(kOpening); at != svg.npos; at = svg.find(kOpening, at + 1)) {
    const size_t close = svg.find(')', at);
    if (close == svg.npos) Fail("a var( is not closed");
    const std::string key = svg.substr(at + kOpening.size(), close - at - kOpening.size());
    const std::string* color = palettes->Find(paletteName, key);
    if (!color) Fail(fmt::format("the palette \"{}\" has no \"{}\"", paletteName, key));
    svg.replace(at, close + 1 - at, *color);
  }
}

void SvgSource::Fail(std::string_view fault) const { throw FormatError(fmt::format("content/{}: {}", path, fault)); }

}  // namespace Platform::detail
