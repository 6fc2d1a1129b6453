#include "Platform/animation/PropertyBinding.h"

#include "Platform/animation/ParticleSystem.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/render/Ribbon.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/render/TextRenderer.h"
#include "Platform/scene/Cast.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Image.h"

namespace Platform {
namespace {

using Accessor = PropertyBinding::Accessor;

template <class T>
bool Is(const Object& object) {
  return dynamic_cast<const T*>(&object) != nullptr;
}

/// `Get` and `Set` are lambdas without captures that take a `T`.
template <class T, class Get, class Set>
constexpr Accessor Numbers(Property property, Get, Set) {
  return {property, Is<T>, [](const Object& object) { return Vec3(Get{}(static_cast<const T&>(object))); },
          [](Object& object, const Vec3& value) { Set{}(static_cast<T&>(object), value); }};
}

template <class T>
constexpr Accessor AlphaOf() {
  return Numbers<T>(
      Property::Alpha, [](const T& it) { return it.color.a; }, [](T& it, const Vec3& v) { it.color.a = v.x; });
}

template <class T>
constexpr Accessor ColorOf() {
  return Numbers<T>(
      Property::Color, [](const T& it) { return Vec3(it.color.r, it.color.g, it.color.b); },
      [](T& it, const Vec3& v) { it.color = {v.x, v.y, v.z, it.color.a}; });
}

template <class T>
constexpr Accessor SpriteOf() {
  return {.property = Property::Sprite,
          .fits = Is<T>,
          .getSprite = [](const Object& object) { return static_cast<const T&>(object).sprite; },
          .setSprite = [](Object& object, const Sprite& sprite) { static_cast<T&>(object).sprite = sprite; }};
}

// clang-format off
/// Where a node has several holders of a property, the first one here counts.
constexpr Accessor kAccessors[] = {
    Numbers<RectTransform>(Property::Position,
        [](const RectTransform& rect) { return Vec3(rect.AnchoredPosition(), 0); },
        [](RectTransform& rect, const Vec3& v) { rect.SetAnchoredPosition(v); }),
    Numbers<Node>(Property::Position,
        [](const Node& node) { return Vec3(Vec2(node.LocalPosition()), 0); },
        [](Node& node, const Vec3& v) { node.SetLocalPosition({v.x, v.y, node.LocalPosition().z}); }),
    Numbers<Node>(Property::Rotation,
        [](const Node& node) { return node.LocalRotation(); },
        [](Node& node, const Vec3& v) { node.SetLocalRotation(v.x); }),
    Numbers<Node>(Property::Scale,
        [](const Node& node) { return node.LocalScale(); },
        [](Node& node, const Vec3& v) { node.SetLocalScale(v); }),
    Numbers<Node>(Property::Active,
        [](const Node& node) { return node.IsActiveSelf() ? 1.f : 0.f; },
        [](Node& node, const Vec3& v) { node.SetActive(v.x != 0); }),
    Numbers<SpriteRenderer>(Property::Size,
        [](const SpriteRenderer& it) { return Vec3(it.size.value_or(it.sprite.Size()), 0); },
        [](SpriteRenderer& it, const Vec3& v) { it.size = Vec2(v); }),
    Numbers<RectTransform>(Property::Size,
        [](const RectTransform& rect) { return Vec3(rect.SizeDelta(), 0); },
        [](RectTransform& rect, const Vec3& v) { rect.SetSizeDelta(v); }),
    Numbers<Image>(Property::Fill,
        [](const Image& image) { return image.fillAmount; },
        [](Image& image, const Vec3& v) { image.fillAmount = v.x; }),
    {.property = Property::Sprite, .fits = Is<Image>,
        .getSprite = [](const Object& object) { return static_cast<const Image&>(object).GetSprite(); },
        .setSprite = [](Object& object, const Sprite& sprite) { static_cast<Image&>(object).SetSprite(sprite); }},
    Numbers<CanvasGroup>(Property::Alpha,
        [](const CanvasGroup& group) { return group.alpha; },
        [](CanvasGroup& group, const Vec3& v) { group.alpha = v.x; }),
    AlphaOf<SpriteRenderer>(), ColorOf<SpriteRenderer>(), SpriteOf<SpriteRenderer>(),
    AlphaOf<Graphic>(),        ColorOf<Graphic>(),
    AlphaOf<TextRenderer>(),   ColorOf<TextRenderer>(),
    AlphaOf<Skeleton>(),       ColorOf<Skeleton>(),
    AlphaOf<ParticleSystem>(), ColorOf<ParticleSystem>(),
    AlphaOf<Ribbon>(),         ColorOf<Ribbon>(),
};
// clang-format on

/// What `row.fits` answers for a component, asked through the cast records that components of each class keep instead
/// of with a `dynamic_cast` for every row and component: the animators of effects and pieces new from a pool bind
/// several properties each as they first show, and a node's rows ask each of its components in turn.
template <class... Kinds>
bool FitsComponent(const Accessor& row, Component& component) {
  bool fits = false;
  const bool isKnown =
      ((row.fits == &Is<Kinds> && ((fits = detail::CastTo<Kinds>(&component) != nullptr), true)) || ...);
  return isKnown ? fits : row.fits(component);
}

constexpr auto kFitsComponent = FitsComponent<RectTransform, SpriteRenderer, Image, CanvasGroup, Graphic, TextRenderer,
                                              Skeleton, ParticleSystem, Ribbon>;

}  // namespace

PropertyBinding::PropertyBinding(Node& node, Property property) {
  // The components in order and then the node, as `Bind` takes them, without making a list: animators and tweens
  // bind as pieces come out of the pool. No component is a node, so a node's own rows go straight to it.
  for (const Accessor& row : kAccessors) {
    if (row.property != property) continue;
    Object* holder = nullptr;
    if (row.fits != Is<Node>)
      node.ForEach<Component>([&](Component& component) {
        if (!holder && kFitsComponent(row, component)) holder = &component;
      });
    if (!holder && row.fits(node)) holder = &node;
    if (!holder) continue;
    object = holder;
    accessor = &row;
    return;
  }
}

bool PropertyBinding::IsSelfContained() const {
  if (!accessor) return false;
  const Property property = accessor->property;
  if (property == Property::Alpha || property == Property::Color) return true;
  // A sprite's size is a plain field; only a rectangle's size lays out what hangs from it.
  if (property == Property::Size) return accessor->fits == Is<SpriteRenderer>;
  return accessor->fits == Is<Node> &&
         (property == Property::Position || property == Property::Rotation || property == Property::Scale);
}

PropertyBinding::PropertyBinding(Component& component, Property property) {
  Bind(std::array<Object*, 1>{&component}, property);
}

void PropertyBinding::Bind(std::span<Object* const> candidates, Property property) {
  for (const Accessor& row : kAccessors) {
    if (row.property != property) continue;
    const auto holder = std::ranges::find_if(candidates, [&](const Object* it) { return row.fits(*it); });
    if (holder == candidates.end()) continue;
    object = *holder;
    accessor = &row;
    return;
  }
}

}  // namespace Platform
