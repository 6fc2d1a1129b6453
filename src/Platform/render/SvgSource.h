#pragma once

#include "Platform/render/SpriteSource.h"

namespace Platform::detail {

/// A sprite that is a file under `content/art/`, in one of the palettes.
class SvgSource final : public SpriteSource {
public:
  /// Whether both the file and the palette of "atlas/name@palette" are there.
  static bool Exists(std::string_view id);
  /// Throws a `FormatError` for a faulty file.
  explicit SvgSource(std::string_view id);

  Texture Rasterise(Vec2i pixels) const override;

private:
  /// Where the root element's attributes end.
  size_t RootEnd() const;
  /// The numbers of an attribute of the root element: none if it is absent, otherwise exactly `count`.
  std::vector<float> RootNumbers(std::string_view attribute, size_t count) const;
  void ApplyPalette(std::string_view paletteName);
  [[noreturn]] void Fail(std::string_view fault) const;

  std::string path;
  std::string svg;
};

}  // namespace Platform::detail
