#include "Platform/render/Rendering.h"

#include <bit>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Atlas.h"
#include "Platform/render/DrawList.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/SpriteMask.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/render/TriangleList.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Scenes.h"
#include "Platform/scene/World.h"

namespace Platform {
namespace {

/// Farther than any camera looks, yet small enough for a float to place an edge well within a pixel.
constexpr Rect kWholeWorld{-32768, -32768, 65536, 65536};

/// Where a renderer draws: by layer, then within the layer by its order and then the nearer in front, the two held
/// in one number that compares as they would, so that a sort compares two integers.
struct Rank {
  SortingLayer layer;
  std::uint64_t inLayer = 0;

  bool operator==(const Rank&) const = default;
};

/// A float's bits, turned so that they compare as unsigned integers in the order of the floats; -0 is 0.
std::uint32_t Sortable(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value == 0 ? 0.f : value);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

Rank RankOf(const Renderer& renderer) {
  const auto order = std::bit_cast<std::uint32_t>(renderer.sortingOrder) ^ 0x80000000u;
  return {renderer.sortingLayer, static_cast<std::uint64_t>(order) << 32 | Sortable(-renderer.GetNode().Position().z)};
}

/// No place in the last sort: new since.
constexpr std::uint32_t kUnsorted = UINT32_MAX;

struct Item {
  Item() = default;
  explicit Item(Renderer* renderer) : renderer(renderer), rank(RankOf(*renderer)) {
    if (typeid(*renderer) == typeid(SpriteRenderer)) sprite = static_cast<const SpriteRenderer*>(renderer);
  }

  Renderer* renderer = nullptr;
  Rank rank;
  /// Where the last sort put it.
  std::uint32_t sortedAt = kUnsorted;
  /// The same renderer when it is a plain sprite, which draws nothing outside its bounds.
  const SpriteRenderer* sprite = nullptr;
};

/// Everything that is enabled, with the renderers in the order they draw.
struct Cast {
  /// In the order of the tree: the open scene, then the persistent one, parents before children.
  std::vector<Item> walked;
  std::vector<Item> items;
  std::vector<const SpriteMask*> masks;
  /// How many the last sort put in order.
  size_t sortedCount = 0;
};

/// A renderer's rank with its place in the tree, which decides between equal ranks: as no two are equal, a sort that
/// does not keep the order of equals gives the same.
struct Sorted {
  SortingLayer layer;
  std::uint32_t inTree;
  std::uint64_t inLayer;

  bool operator<(const Sorted& other) const {
    if (layer != other.layer) return layer < other.layer;
    if (inLayer != other.inLayer) return inLayer < other.inLayer;
    return inTree < other.inTree;
  }
};

/// Sorts by moving each out of order back to its place, which costs little when few are; false, with the sort
/// unfinished, once that has moved more than `budget` places.
bool SortNearlySorted(std::vector<Sorted>& sorting, size_t budget) {
  for (size_t i = 1; i < sorting.size(); ++i) {
    if (!(sorting[i] < sorting[i - 1])) continue;
    const Sorted moving = sorting[i];
    size_t at = i;
    for (; at > 0 && moving < sorting[at - 1]; --at) {
      if (budget-- == 0) {
        sorting[at] = moving;
        return false;
      }
      sorting[at] = sorting[at - 1];
    }
    sorting[at] = moving;
  }
  return true;
}

struct SortScratch {
  std::vector<Sorted> sorting;
  /// By the place the last sort gave it, each renderer's place in the tree.
  std::vector<std::uint32_t> bySortedAt;
};

/// Kept for its memory.
ProcessState<SortScratch> sortScratch;

/// Starts from the last sort's order, in which a frame mostly changes a few places, so that it is mostly sorted
/// already; the new ones come last.
void Sort(Cast& cast) {
  std::vector<Sorted>& sorting = sortScratch->sorting;
  std::vector<std::uint32_t>& bySortedAt = sortScratch->bySortedAt;
  bySortedAt.assign(cast.sortedCount, kUnsorted);
  sorting.clear();
  const auto add = [&](std::uint32_t inTree) {
    const Item& item = cast.walked[inTree];
    sorting.push_back({item.rank.layer, inTree, item.rank.inLayer});
  };
  for (size_t i = 0; i < cast.walked.size(); ++i)
    if (const std::uint32_t at = cast.walked[i].sortedAt; at < cast.sortedCount)
      bySortedAt[at] = static_cast<std::uint32_t>(i);
  for (const std::uint32_t inTree : bySortedAt)
    if (inTree != kUnsorted) add(inTree);
  for (size_t i = 0; i < cast.walked.size(); ++i)
    if (cast.walked[i].sortedAt >= cast.sortedCount) add(static_cast<std::uint32_t>(i));
  if (!SortNearlySorted(sorting, 4 * sorting.size())) std::sort(sorting.begin(), sorting.end());

  cast.items.resize(cast.walked.size());
  for (size_t i = 0; i < sorting.size(); ++i) {
    Item& item = cast.walked[sorting[i].inTree];
    item.sortedAt = static_cast<std::uint32_t>(i);
    cast.items[i] = item;
  }
  cast.sortedCount = sorting.size();
#ifndef NDEBUG
  // The same as a stable sort by layer, order and depth, which the ranks stand for.
  const auto isNumber = [](const Item& item) { return !std::isnan(item.renderer->GetNode().Position().z); };
  if (std::ranges::all_of(cast.walked, isNumber)) {
    std::vector<Item> stable = cast.walked;
    std::ranges::stable_sort(stable, {}, [](const Item& item) {
      const Renderer& renderer = *item.renderer;
      return std::tuple(renderer.sortingLayer, renderer.sortingOrder, -renderer.GetNode().Position().z);
    });
    if (!std::ranges::equal(stable, cast.items, {}, &Item::renderer, &Item::renderer)) {
      fmt::print(stderr, "The sorted draw order of {} renderers differs from a sort by layer, order and depth\n",
                 stable.size());
      std::abort();
    }
  }
#endif
}

/// With `drawn`, only its members are asked what they are, which most components of a scene are not.
Cast Walk(const detail::World::Drawn* drawn = nullptr) {
  Cast cast;
  for (Component* component : Scenes::FindAll<Component>()) {
    if (drawn && !drawn->Has(component)) continue;
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* renderer = detail::CastTo<Renderer>(component))
      cast.walked.emplace_back(renderer);
    else if (auto* mask = detail::CastTo<SpriteMask>(component))
      cast.masks.push_back(mask);
  }
  Sort(cast);
  return cast;
}

/// The last frame's cast. It stays in the tree's order: a renderer that joins or is moved is put into its place, and
/// the tree is walked again when a mask does or the order is stale. The ranks are looked at every frame, and the
/// renderers sorted again when one has changed.
struct KeptCast {
  Cast cast;
  bool isValid = false;
};

ProcessState<KeptCast> kept;

/// Puts each renderer that joined or was moved since the last frame right after the last one before it in the tree,
/// among those already in place, so that the kept ones stay in order. False, with the cast untouched, when a walk is
/// needed instead: a mask joined or moved, or finding the places would cost about as much as a walk.
bool Place(Cast& cast, detail::World& world) {
  const detail::World::Drawn& drawn = world.drawn;
  std::unordered_set<const Component*> placing;
  std::vector<Renderer*> order;
  bool isMaskAmong = false;
  const auto take = [&](Component& component) {
    if (!drawn.Has(&component)) return;
    if (auto* renderer = detail::CastTo<Renderer>(&component)) {
      if (placing.insert(&component).second) order.push_back(renderer);
    } else {
      isMaskAmong = true;
    }
  };
  for (const Component* joined : drawn.joined)
    if (drawn.Has(joined)) take(const_cast<Component&>(*joined));  // it may have gone since
  for (Node* moved : drawn.moved)
    if (moved && moved->IsActiveInHierarchy())
      moved->Walk(Include::Active, [&](Node& at) { at.ForEach<Component>(take); });
  if (isMaskAmong) return false;

  std::unordered_set<const Component*> waiting = placing;
  detail::World::Search search;
  search.isPlaced = [&](const Component& component) {
    return drawn.Has(&component) && !waiting.contains(&component) &&
           detail::CastTo<Renderer>(const_cast<Component*>(&component));
  };
  search.budget = 4 * static_cast<int>(cast.walked.size()) + 1024;
  // Those placed after the same one, in the order they were placed: each went right after it, so the last is first.
  std::unordered_map<const Component*, std::vector<Renderer*>> after;
  for (Renderer* renderer : order) {
    const std::optional<const Component*> before = world.LastBefore(*renderer, search);
    if (!before) return false;
    after[*before].push_back(renderer);
    waiting.erase(renderer);
  }

  std::vector<Item> walked;
  walked.reserve(cast.walked.size() + order.size());
  std::vector<Renderer*> stack;
  const auto follow = [&](const Component* before) {
    const auto followers = after.find(before);
    if (followers == after.end()) return;
    stack.assign(followers->second.begin(), followers->second.end());
    while (!stack.empty()) {
      Renderer* renderer = stack.back();
      stack.pop_back();
      walked.emplace_back(renderer);
      if (const auto next = after.find(renderer); next != after.end())
        stack.insert(stack.end(), next->second.begin(), next->second.end());
    }
  };
  follow(nullptr);
  for (const Item& item : cast.walked) {
    if (placing.contains(item.renderer) || !drawn.Has(item.renderer)) continue;
    walked.push_back(item);
    follow(item.renderer);
  }
  cast.walked = std::move(walked);
  return true;
}

const Cast& CurrentCast() {
  detail::World& world = detail::World::Get();
  detail::World::Drawn& drawn = world.drawn;
  KeptCast& last = *kept;
  Cast& cast = last.cast;
  const bool isNoted = !drawn.joined.empty() || !drawn.moved.empty();
  if (drawn.isOrderStale || !last.isValid || (isNoted && !Place(cast, world))) {
    cast = Walk(&drawn);
    last.isValid = true;
  } else {
    const auto gone = [&](const auto* component) { return !drawn.Has(component); };
    if (drawn.hasLeft) {
      std::erase_if(cast.masks, gone);
      if (!isNoted) {  // a placing has left them out already
        std::erase_if(cast.walked, [&](const Item& item) { return gone(item.renderer); });
        std::erase_if(cast.items, [&](const Item& item) { return gone(item.renderer); });
      }
    }
    bool isReordered = isNoted;
    for (Item& item : cast.walked) {
      const Rank rank = RankOf(*item.renderer);
      if (rank == item.rank) continue;
      item.rank = rank;
      isReordered = true;
    }
    if (isReordered) Sort(cast);
  }
  drawn.MarkDrawn();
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

/// Whether a plain sprite lies wholly off the screen: its bounds there miss it by a margin far wider than a float's
/// rounding, so that it would have drawn nothing.
bool IsOffScreen(const SpriteRenderer& sprite, const Affine& view, const Rect& screen) {
  constexpr float kMargin = 4;
  if (sprite.flipX || sprite.flipY) return false;  // seldom; its bounds are dearer to find
  const Rect local = sprite.sprite.Bounds(sprite.size.value_or(sprite.sprite.Size()));
  const Rect bounds = (view * sprite.GetNode().LocalToWorld()).Bounds(local);
  return !Rect::FromCorners(bounds.Min() - kMargin, bounds.Max() + kMargin).Overlaps(screen);
}

void DrawPass(const Cast& cast, const Camera* camera, TriangleList& frame) {
  const Affine view = camera ? camera->WorldToScreen() : Affine{};
  const std::vector<Rect> inside = InsideMasks(cast, camera);
  std::optional<std::vector<Rect>> outside;

  DrawList list(frame);
  // The mask's clip that the list holds below the renderer's own, pushed with the view alone, which is the same for
  // every renderer of the pass; so renderers in a row that want the same one share it.
  MaskInteraction held = MaskInteraction::None;
  const Rect screen = Rect::FromCorners({}, frame.size);
  for (const Item& item : cast.items) {
    Renderer& renderer = *item.renderer;
    if (!renderer.IsSeenBy(camera)) continue;
    // Most of a large board's pieces are off the screen.
    const bool isOff = item.sprite && IsOffScreen(*item.sprite, view, screen);
#ifdef NDEBUG
    if (isOff) continue;
#endif
    const size_t cornersBefore = frame.corners.size();
    // Afresh for each, so that a renderer that throws leaves no clip of its own behind for the next.
    const MaskInteraction wanted = renderer.maskInteraction;
    if (wanted == MaskInteraction::None || wanted != held || !list.Restart(1)) {
      list.Restart();
      list.SetView(view);
      if (wanted == MaskInteraction::VisibleInsideMask) list.PushClip(inside);
      if (wanted == MaskInteraction::VisibleOutsideMask) {
        if (!outside) outside = Without({kWholeWorld}, inside);
        list.PushClip(*outside);
      }
      held = wanted;
      list.SetTransform(renderer.GetNode().LocalToWorld());
    } else {
      list.SetViewAndTransform(view, renderer.GetNode().LocalToWorld());
    }
    Contain("drawing", [&] { renderer.Draw(list); });
    // Checked builds draw what is passed over, and it must have drawn nothing.
    if (isOff && frame.corners.size() != cornersBefore) {
      fmt::print(stderr, "A sprite passed over as off the screen would have drawn {} corners\n",
                 frame.corners.size() - cornersBefore);
      std::abort();
    }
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
  // The memory is kept from one frame to the next, as the window's frame keeps it.
  static ProcessState<TriangleList> measured;
  TriangleList& frame = *measured;
  Compose(frame);
  return {static_cast<int>(frame.batches.size()), static_cast<int>(frame.indices.size() / 3)};
}

Texture Rendering::Screenshot() {
  TriangleList frame;
  Compose(frame);
  return frame.Rasterise();
}

namespace {
ProcessState<bool> isNothingDrawn;
}  // namespace

bool Rendering::IsAnythingDrawn() { return !*isNothingDrawn; }

void Rendering::SetAnythingDrawn(bool isDrawn) { *isNothingDrawn = !isDrawn; }

}  // namespace Platform
