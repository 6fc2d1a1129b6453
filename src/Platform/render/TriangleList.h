#pragma once

#include <memory>
#include <vector>

#include "Platform/render/Texture.h"

namespace Platform {

struct AtlasPage;

/// A finished frame: everything that a back end needs to paint it, in order.
struct TriangleList {
  struct Corner {
    /// In screen pixels.
    Vec2 position;
    /// In the batch's page.
    Vec2 uv;
    /// Multiplied by its alpha. Additive shapes then have their alpha taken away: they add and hide nothing.
    Pixel color;
  };

  /// A run of triangles that use one page: one draw call. Its indices count from its first corner.
  struct Batch {
    std::shared_ptr<AtlasPage> page;
    int firstCorner = 0;
    int cornerCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
  };

  /// Drops all triangles, but keeps their memory.
  void Clear(Pixel color);
  /// Paints the frame without a graphics card, as one would.
  Texture Rasterise() const;

  Vec2i size{0};
  Pixel background;
  std::vector<Corner> corners;
  std::vector<int> indices;
  std::vector<Batch> batches;
};

}  // namespace Platform
