#include "Platform/render/Rendering.h"

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Atlas.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/SpriteMask.h"
#include "Platform/render/TriangleList.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Scenes.h"
#include "Platform/scene/World.h"

namespace Platform {
namespace {

/// Farther than any camera looks, yet small enough for a float to place an edge well within a pixel.
constexpr Rect kWholeWorld{-32768, -32768, 65536, 65536};

using Rank = std::tuple<SortingLayer, int, float>;

struct Item {
  Renderer* renderer;
  Rank rank;
};

Rank RankOf(const Renderer& renderer) {
  return {renderer.sortingLayer, renderer.sortingOrder, -renderer.GetNode().Position().z};
}

/// Everything that is enabled, with the renderers in the order they draw.
struct Cast {
  /// In the order of the tree: the open scene, then the persistent one, parents before children.
  std::vector<Item> walked;
  std::vector<Item> items;
  std::vector<const SpriteMask*> masks;
};

void Sort(Cast& cast) {
  cast.items = cast.walked;
  std::ranges::stable_sort(cast.items, {}, &Item::rank);
}

/// With `drawn`, only its members are asked what they are, which most components of a scene are not.
Cast Walk(const detail::World::Drawn* drawn = nullptr) {
  Cast cast;
  for (Component* component : Scenes::FindAll<Component>()) {
    if (drawn && !drawn->members.contains(component)) continue;
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* renderer = detail::CastTo<Renderer>(component))
      cast.walked.push_back({renderer, RankOf(*renderer)});
    else if (auto* mask = detail::CastTo<SpriteMask>(component))
      cast.masks.push_back(mask);
  }
  Sort(cast);
  return cast;
}

/// The last frame's cast. It stays in the tree's order until a renderer or mask joins or a node is moved; then the
/// tree is walked again. The ranks are looked at every frame, and the renderers sorted again when one has changed.
struct KeptCast {
  Cast cast;
  bool isValid = false;
};

ProcessState<KeptCast> kept;

const Cast& CurrentCast() {
  detail::World::Drawn& drawn = detail::World::Get().drawn;
  KeptCast& last = *kept;
  Cast& cast = last.cast;
  if (drawn.isOrderStale || !last.isValid) {
    cast = Walk(&drawn);
    drawn.isOrderStale = drawn.hasLeft = false;
    last.isValid = true;
  } else {
    if (std::exchange(drawn.hasLeft, false)) {
      const auto gone = [&](const auto* component) { return !drawn.members.contains(component); };
      std::erase_if(cast.walked, [&](const Item& item) { return gone(item.renderer); });
      std::erase_if(cast.items, [&](const Item& item) { return gone(item.renderer); });
      std::erase_if(cast.masks, gone);
    }
    bool isReordered = false;
    for (Item& item : cast.walked) {
      Rank rank = RankOf(*item.renderer);
      if (rank == item.rank) continue;
      item.rank = std::move(rank);
      isReordered = true;
    }
    if (isReordered) Sort(cast);
  }
#ifndef NDEBUG
  // The kept order must be the one a walk over every component finds, in every frame that a checked build draws.
  const Cast walk = Walk();
  const auto renderers = [](const std::vector<Item>& items) {
    std::vector<const Renderer*> all;
    for (const Item& item : items) all.push_back(item.renderer);
    return all;
  };
  if (renderers(walk.items) != renderers(cast.items) || walk.masks != cast.masks) {
    fmt::print(stderr, "The kept draw order ({} renderers, {} masks) differs from the tree's ({}, {})\n",
               cast.items.size(), cast.masks.size(), walk.items.size(), walk.masks.size());
    std::abort();
  }
#endif
  return cast;
}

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

  DrawList list(frame);
  for (const Item& item : cast.items) {
    Renderer& renderer = *item.renderer;
    if (!renderer.IsSeenBy(camera)) continue;
    // Afresh for each, so that a renderer that throws leaves no clip behind for the next.
    list.Restart();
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

bool detail::DrawsOrMasks(const Component& component) {
  Component* asked = const_cast<Component*>(&component);
  return detail::CastTo<Renderer>(asked) || detail::CastTo<SpriteMask>(asked);
}

void Rendering::Compose(TriangleList& frame) {
  frame.size = Screen::Size();
  frame.Clear(Pixel::From(Color::Black()));
  Atlas::Get().BeginFrame();

  const Cast& cast = CurrentCast();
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
