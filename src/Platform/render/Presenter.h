#pragma once

#include <memory>
#include <vector>

#include "Platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Platform {

struct AtlasPage;
struct TriangleList;

/// Puts finished frames into a window: through the graphics driver, or by our own rasteriser where there is none. SDL's
/// software renderer is of no use for that, as it neither filters nor closes the seams between triangles.
class Presenter {
public:
  explicit Presenter(SDL_Window& window);

  void Show(const TriangleList& frame);

private:
  /// The graphics card's copy of a page.
  struct Upload {
    std::weak_ptr<AtlasPage> page;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture;
  };

  void ShowAccelerated(const TriangleList& frame);
  void ShowRasterised(const TriangleList& frame);
  SDL_Texture* UpToDateTexture(const std::shared_ptr<AtlasPage>& page);

  SDL_Window& window;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
  std::vector<Upload> uploads;
  /// The frame's corners with y pointing down.
  std::vector<Vec2> positions;
};

}  // namespace Platform
