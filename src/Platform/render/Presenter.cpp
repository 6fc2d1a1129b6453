/*
 * Puts a composed frame into the window by one of two paths, chosen at construction: batches of
 * triangles through SDL's renderer, or a picture rasterised in memory and copied to the window's
 * surface. The first path keeps a texture for each atlas page and, before a batch draws with it,
 * uploads the rectangles that the page has noted as changed.
 */
#include "Platform/render/Presenter.h"

#include <SDL.h>

#include <utility>

#include "Platform/core/Log.h"
#include "Platform/render/Atlas.h"
#include "Platform/render/Surface.h"
#include "Platform/render/TriangleList.h"

namespace Platform {
namespace {

// Gives source + destination * (1 - alpha). Over a red of 50, a source red of 100 gives 150 at
// alpha 0, which adds light, and 100 at full alpha, which covers.
SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

Presenter::Presenter(SDL_Window& window)
    : window(window), renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED), SDL_DestroyRenderer) {
  // Setting the mode here also tests it: a driver that does not support this blending is given up
  // for the software path.
  if (renderer && SDL_SetRenderDrawBlendMode(renderer.get(), PremultipliedBlend()) != 0) renderer.reset();
  if (!renderer) Log::Info("There is no usable graphics driver, so frames are drawn in software.");
}

void Presenter::Show(const TriangleList& frame) {
  if (renderer)
    ShowAccelerated(frame);
  else
    ShowRasterised(frame);
}

void Presenter::ShowAccelerated(const TriangleList& frame) {
  std::erase_if(uploads, [](const Upload& upload) { return upload.page.expired(); });
  positions.clear();
  // The frame's y points up and SDL's down: in a frame 600 high, 590 becomes 10.
  for (const auto& corner : frame.corners) positions.emplace_back(corner.position.x, frame.size.y - corner.position.y);

  SDL_SetRenderDrawColor(renderer.get(), frame.background.r, frame.background.g, frame.background.b, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer.get());
  for (const TriangleList::Batch& batch : frame.batches) {
    constexpr int kStride = sizeof(TriangleList::Corner);
    // SDL checks every corner that it is given, so each batch gets only its own stretch of them.
    const TriangleList::Corner& first = frame.corners[batch.firstCorner];
    // The arrays start at the batch's first corner, so its indices count from there, not from the
    // frame's first.
    SDL_RenderGeometryRaw(renderer.get(), UpToDateTexture(batch.page), &positions[batch.firstCorner].x, sizeof(Vec2),
                          reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x, kStride,
                          batch.cornerCount, &frame.indices[batch.firstIndex], batch.indexCount, sizeof(int));
  }
  SDL_RenderPresent(renderer.get());
}

void Presenter::ShowRasterised(const TriangleList& frame) {
  const Surface picture = ToSurface(frame.Rasterise());
  // Without this the blit could blend the picture with what the window's surface still holds.
  SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(picture.get(), nullptr, SDL_GetWindowSurface(&window), nullptr);
  SDL_UpdateWindowSurface(&window);
}

SDL_Texture* Presenter::UpToDateTexture(const std::shared_ptr<AtlasPage>& page) {
  const Texture& pixels = page->pixels;
  auto upload = std::ranges::find(uploads, page, [](const Upload& known) { return known.page.lock(); });
  if (upload == uploads.end()) {
    SDL_Texture* created = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             pixels.Width(), pixels.Height());
    if (!created) Log::WriteWarningOnce(fmt::format("A texture cannot be made: {}", SDL_GetError()));
    SDL_SetTextureBlendMode(created, PremultipliedBlend());
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    upload = uploads.insert(uploads.end(), {page, {created, SDL_DestroyTexture}});
  }
  // Taking the list empties it, so later batches with the same page do not upload the changes
  // again.
  for (const Rect& change : std::exchange(page->changes, {})) {
    const SDL_Rect block{int(change.x), int(change.y), int(change.width), int(change.height)};
    SDL_UpdateTexture(upload->texture.get(), &block, &pixels.Pixels()[block.y * pixels.Width() + block.x],
                      pixels.Width() * sizeof(Pixel));
  }
  return upload->texture.get();
}

}  // namespace Platform
