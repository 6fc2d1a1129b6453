#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "Platform/core/Math.h"

namespace Platform {

/// One pixel, with straight alpha. It starts as transparent black.
struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  static Pixel From(const Color& color);
  Color ToColor() const;
  bool operator==(const Pixel&) const = default;
};

/// A picture in memory. (0, 0) is its lower left pixel and rows run upward. Copies are deep. To show one, make a
/// sprite of it with `Sprite::FromTexture`.
class Texture {
public:
  Texture() = default;
  explicit Texture(Vec2i size, Pixel fill = {});
  /// Reads a picture file held in memory (PNG, JPEG and the like). Empty when the bytes are no picture.
  static Texture FromEncoded(std::string_view bytes);

  Vec2i Size() const { return size; }
  int Width() const { return size.x; }
  int Height() const { return size.y; }
  bool IsEmpty() const { return pixels.empty(); }

  /// Outside the picture, reading gives transparent black and writing does nothing. The same holds for blocks.
  Pixel GetPixel(Vec2i at) const;
  void SetPixel(Vec2i at, Pixel pixel);
  /// The block whose lower left pixel is `corner`.
  Texture GetPixels(Vec2i corner, Vec2i blockSize) const;
  void SetPixels(Vec2i corner, const Texture& block);

  /// All rows, from the bottom up.
  std::span<Pixel> Pixels() { return pixels; }
  std::span<const Pixel> Pixels() const { return pixels; }

  /// The same picture, smoothly scaled.
  Texture Resized(Vec2i newSize) const;
  /// Throws when the file cannot be written.
  void SavePng(const std::string& path) const;

  bool operator==(const Texture&) const = default;

private:
  Vec2i size{0};
  std::vector<Pixel> pixels;
};

}  // namespace Platform
