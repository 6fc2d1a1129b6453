/*
 * Copies pictures between SDL surfaces and textures. Textures keep their bottom row first, so both
 * directions flip the rows.
 */
#include "Platform/render/Surface.h"

#include <SDL_surface.h>

#include <cstring>

namespace Platform {
namespace {

// In a surface of height 4, row 0 from the bottom is SDL's row 3. `pitch` counts bytes and may
// include padding, hence the copying row by row.
void* RowFromBottom(const SDL_Surface& surface, int y) {
  return static_cast<std::byte*>(surface.pixels) + (surface.h - 1 - y) * surface.pitch;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Texture ToTexture(const Surface& surface) {
  const Surface rgba(surface ? SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  if (!rgba || rgba->w == 0) return {};
  Texture texture({rgba->w, rgba->h});
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&texture.Pixels()[y * rgba->w], RowFromBottom(*rgba, y), rgba->w * sizeof(Pixel));
  return texture;
}

Surface ToSurface(const Texture& texture) {
  if (texture.IsEmpty()) return {};
  // If SDL cannot create the surface, the loop is skipped and the result is null.
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, texture.Width(), texture.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; surface && y < surface->h; ++y)
    std::memcpy(RowFromBottom(*surface, y), &texture.Pixels()[y * surface->w], surface->w * sizeof(Pixel));
  return surface;
}

}  // namespace Platform
