#include "Platform/render/Rendering.h"

#include "Platform/core/Log.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Atlas.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/SpriteMask.h"
#include "Platform/render/TriangleList.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Scenes.h"

namespace Platform {
namespace {

/// Farther than any camera looks, yet small enough for a float to place an edge well within a pixel.
constexpr Rect kWholeWorld{-32768, -32768, 65536, 65536};

struct Item {
  Renderer* renderer;
  std::tuple<SortingLayer, int, float> rank;
};

/// Everything that is enabled, with the renderers in the order they draw.
struct Cast {
  Cast() {
    for (Component* component : Scenes::FindAll<Component>()) {
      if (!component->IsActiveAndEnabled()) continue;
      if (auto* renderer = detail::CastTo<Renderer>(component))
        items.push_back(
            {renderer, {renderer->sortingLayer, renderer->sortingOrder, -renderer->GetNode().Position().z}});
      else if (auto* mask = detail::CastTo<SpriteMask>(component))
        masks.push_back(mask);
    }
    std::ranges::stable_sort(items, {}, &Item::rank);
  }

  std::vector<Item> items;
  std::vector<const SpriteMask*> masks;
};

/// What is left of a region when the holes are cut out of it.
std::vector<Rect> Without(std::vector<Rect> region, std::span<const Rect> holes) {
  for (const Rect& hole : holes)
    for (const Rect& part : std::exchange(region, {})) {
      const Rect cut = part.Intersection(hole);
      if (cut.IsEmpty()) {
        region.push_back(part);
        continue;
      }
      for (const Rect& rest :
           {Rect::FromCorners(part.Min(), {part.Max().x, cut.y}), Rect::FromCorners({part.x, cut.Max().y}, part.Max()),
            Rect::FromCorners({part.x, cut.y}, {cut.x, cut.Max().y}),
            Rect::FromCorners({cut.Max().x, cut.y}, {part.Max().x, cut.Max().y})})
        if (!rest.IsEmpty()) region.push_back(rest);
    }
  return region;
}

std::vector<Rect> InsideMasks(const Cast& cast, const Camera* camera) {
  std::vector<Rect> inside;
  for (const SpriteMask* mask : cast.masks)
    if (camera && camera->Sees(mask->GetNode().layer))
      for (const Rect& part : Without(mask->WorldRegion(), inside)) inside.push_back(part);
  return inside;
}

void DrawPass(const Cast& cast, const Camera* camera, TriangleList& frame) {
  const Affine view = camera ? camera->WorldToScreen() : Affine{};
  const std::vector<Rect> inside = InsideMasks(cast, camera);
  std::optional<std::vector<Rect>> outside;

  for (const Item& item : cast.items) {
    Renderer& renderer = *item.renderer;
    if (!renderer.IsSeenBy(camera)) continue;
    // A list of its own, so that a renderer that throws leaves no clip behind for the next.
    DrawList list(frame);
    list.SetView(view);
    if (renderer.maskInteraction == MaskInteraction::VisibleInsideMask) list.PushClip(inside);
    if (renderer.maskInteraction == MaskInteraction::VisibleOutsideMask) {
      if (!outside) outside = Without({kWholeWorld}, inside);
      list.PushClip(*outside);
    }
    list.SetTransform(renderer.GetNode().LocalToWorld());
    Contain("drawing", [&] { renderer.Draw(list); });
  }
}

}  // namespace

void Rendering::Compose(TriangleList& frame) {
  frame.size = Screen::Size();
  frame.Clear(Pixel::From(Color::Black()));
  Atlas::Get().BeginFrame();

  const Cast cast;
  for (const Camera* camera : Camera::All()) {
    if (camera->background) frame.Clear(Pixel::From(camera->background->WithAlpha(1)));
    DrawPass(cast, camera, frame);
  }
  DrawPass(cast, nullptr, frame);
}

Rendering::Cost Rendering::Measure() {
  TriangleList frame;
  Compose(frame);
  return {static_cast<int>(frame.batches.size()), static_cast<int>(frame.indices.size() / 3)};
}

Texture Rendering::Screenshot() {
  TriangleList frame;
  Compose(frame);
  return frame.Rasterise();
}

}  // namespace Platform
