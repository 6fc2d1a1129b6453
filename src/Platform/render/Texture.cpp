/*
 * Keeps pictures as one run of pixels, row after row, and copies, rescales, decodes and saves
 * them. Single pixels and blocks are clipped to the picture, so callers may name places outside
 * it. Resizing works out weights for columns and rows apart, then blends source pixels by their
 * products.
 */
#include "Platform/render/Texture.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "Platform/render/Surface.h"

namespace Platform {
namespace {

/// The source pixels that make up one resized pixel along one axis. Their weights add up to 1.
struct Footprint {
  int first = 0;
  std::vector<float> weights;
};

/// Each new pixel averages a box of old ones that is at least one pixel wide, which interpolates when enlarging.
std::vector<Footprint> Footprints(int from, int to) {
  const float step = static_cast<float>(from) / to;
  const float radius = std::max(step, 1.f) / 2;
  std::vector<Footprint> footprints(to);
  for (int i = 0; i < to; ++i) {
    // Enlarging 2 pixels to 4 gives a step and a radius of 0.5: new pixel 1 covers 0.25 to 1.25,
    // so old pixels 0 and 1 weigh 0.75 and 0.25. At the borders the box is cut off, and dividing
    // by what is left keeps the sum at 1.
    const float low = std::max((i + 0.5f) * step - radius, 0.f);
    const float high = std::min((i + 0.5f) * step + radius, static_cast<float>(from));
    footprints[i].first = static_cast<int>(low);
    for (int at = footprints[i].first; at < high; ++at)
      footprints[i].weights.push_back((std::min(at + 1.f, high) - std::max<float>(at, low)) / (high - low));
  }
  return footprints;
}

// Clamping comes first, so adding the half for rounding gives at most 255.5, which still fits a
// byte.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 255.f) + 0.5f); }

// `shift` is where pixel (0, 0) of `from` lands in `to`. At -1, a row of 4 fills columns 0 to 2
// from source columns 1 to 3.
void CopyOverlap(const Texture& from, Texture& to, Vec2i shift) {
  const Vec2i min = glm::max(shift, Vec2i(0));
  const Vec2i max = glm::min(from.Size() + shift, to.Size());
  for (int y = min.y; y < max.y && min.x < max.x; ++y)
    std::copy_n(&from.Pixels()[(y - shift.y) * from.Width() + min.x - shift.x], max.x - min.x,
                &to.Pixels()[y * to.Width() + min.x]);
}

bool IsInside(Vec2i at, Vec2i size) { return at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y; }

}  // namespace

Pixel Pixel::From(const Color& color) {
  return {ToByte(color.r * 255), ToByte(color.g * 255), ToByte(color.b * 255), ToByte(color.a * 255)};
}

Color Pixel::ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

Texture::Texture(Vec2i wanted, Pixel fill)
    : size(glm::max(wanted, Vec2i(0))), pixels(static_cast<size_t>(size.x) * size.y, fill) {}

Pixel Texture::GetPixel(Vec2i at) const { return IsInside(at, size) ? pixels[at.y * size.x + at.x] : Pixel{}; }

void Texture::SetPixel(Vec2i at, Pixel pixel) {
  if (IsInside(at, size)) pixels[at.y * size.x + at.x] = pixel;
}

Texture Texture::GetPixels(Vec2i corner, Vec2i blockSize) const {
  Texture block(blockSize);
  CopyOverlap(*this, block, -corner);
  return block;
}

void Texture::SetPixels(Vec2i corner, const Texture& block) { CopyOverlap(block, *this, corner); }

Texture Texture::Resized(Vec2i newSize) const {
  if (newSize == size) return *this;
  Texture resized(newSize);
  // Past this point no side is zero, which `Footprints` would divide by.
  if (IsEmpty() || resized.IsEmpty()) return resized;

  const std::vector<Footprint> columns = Footprints(size.x, newSize.x);
  Pixel* out = resized.pixels.data();
  for (const Footprint& row : Footprints(size.y, newSize.y))
    for (const Footprint& column : columns) {
      // Colours count by their alpha, or transparent black would darken the edges.
      float r = 0, g = 0, b = 0, a = 0;
      const Pixel* line = &pixels[row.first * size.x + column.first];
      for (size_t y = 0; y < row.weights.size(); ++y)
        for (size_t x = 0; x < column.weights.size(); ++x) {
          const Pixel pixel = line[y * size.x + x];
          // An opaque red pixel and a transparent one at half each give weights of 127.5 and 0:
          // red divided by `a` is still 255, and alpha becomes 128.
          const float weight = row.weights[y] * column.weights[x] * pixel.a;
          r += pixel.r * weight;
          g += pixel.g * weight;
          b += pixel.b * weight;
          a += weight;
        }
      *out++ = a > 0 ? Pixel{ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a)} : Pixel{};
    }
  return resized;
}

Texture Texture::FromEncoded(std::string_view bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 has SDL_image close the stream, whether or not loading succeeds.
  const Surface surface(stream ? IMG_Load_RW(stream, 1) : nullptr);
  return ToTexture(surface);
}

void Texture::SavePng(const std::string& path) const {
  const Surface surface = ToSurface(*this);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0)
    throw std::runtime_error(fmt::format("{}: cannot be written: {}", path, SDL_GetError()));
}

}  // namespace Platform
