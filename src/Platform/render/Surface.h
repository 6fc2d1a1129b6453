#pragma once

#include <memory>

#include "Platform/render/Texture.h"

struct SDL_Surface;

namespace Platform {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};

/// A picture as SDL's libraries give and take it, with rows from the top down.
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// No surface gives an empty texture.
Texture ToTexture(const Surface& surface);
Surface ToSurface(const Texture& texture);

}  // namespace Platform
