#pragma once

#include <unordered_map>

#include "Platform/render/Fonts.h"
#include "Platform/render/Sprite.h"

namespace Platform {

/// One texture's worth of pictures. Its colours are multiplied by their alpha, so filtering leaves no dark fringes.
struct AtlasPage {
  Texture pixels;
  /// The blocks written since the window last copied them to the graphics card.
  std::vector<Rect> changes;
};

/// Where a picture is kept.
struct AtlasSlot {
  std::shared_ptr<AtlasPage> page;
  /// In the page, from 0 to 1.
  Rect uv;
  /// For a glyph: the pixels that it covers, from the pen.
  Rect placement;
};

/// Rasterises sprites and glyphs when they are first drawn, and packs them into shared pages. Slots stay valid until
/// the next `BeginFrame`.
class Atlas {
public:
  static Atlas& Get();

  /// Starts afresh if the screen's scale has changed or too much has piled up.
  void BeginFrame();
  /// The density to rasterise at for something shown at `pixelsPerUnit`. It is the screen's scale times a power of
  /// two, so a picture that grows or shrinks is not rasterised again every frame.
  float DensityFor(float pixelsPerUnit) const;

  const AtlasSlot& SlotOf(const Sprite& sprite, float density, bool isGrey);
  /// The slot of a blank has no page.
  const AtlasSlot& SlotOf(const Fonts::Glyph& glyph, int emPixels, float outlinePixels);

private:
  /// A sprite's source with its width, height and greyness, or null with a glyph's code, face, size and outline.
  struct Key {
    const void* source = nullptr;
    std::array<int, 4> details{};

    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  /// A row of a page, filled from the left with pictures of about one height.
  struct Shelf {
    std::shared_ptr<AtlasPage> page;
    Vec2i next;
    int height = 0;
  };

  AtlasSlot Store(const Texture& picture, bool wantsOwnPage);
  Shelf& ShelfFor(Vec2i size);

  std::unordered_map<Key, AtlasSlot, KeyHash> slots;
  /// Keeps the sources of the keys alive, so that no other takes their address.
  std::vector<std::pair<Key, Sprite>> sprites;
  std::vector<Shelf> shelves;
  std::int64_t storedPixels = 0;
  float screenScale = 1;
};

}  // namespace Platform
