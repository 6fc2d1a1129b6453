#pragma once

#include "Platform/scene/Node.h"

namespace Platform {

/// A shape in its node's space that a point can hit while the component is active and enabled. There is no
/// simulation: a collider costs nothing until someone asks.
class Collider : public Component {
public:
  /// The colliders that contain a point of the world: the nearest to the viewer first, then as they were enabled.
  /// With a tag, only those whose node carries it; "" asks for the nodes that have none.
  static std::vector<Collider*> AllAt(Vec2 point, std::optional<std::string_view> tag = {});
  /// The first of those, or null.
  static Collider* FirstAt(Vec2 point, std::optional<std::string_view> tag = {});

  bool Contains(Vec2 worldPoint) const;

  /// Where the shape's origin lies in the node's space.
  Vec2 offset{0, 0};

  DESCRIBE(Collider, offset)

private:
  /// `point` is measured from the shape's origin.
  virtual bool ShapeContains(Vec2 point) const = 0;

  void OnEnable() override;
  void OnDisable() override;

  /// Its place in the list of enabled colliders while it is enabled.
  size_t listedAt = 0;
};

/// A rectangle around its origin. It includes its left and lower edges only, so boxes that tile share no point.
class BoxCollider : public Collider {
public:
  Vec2 size{1, 1};

  DESCRIBE_DERIVED(BoxCollider, Collider, size)

private:
  bool ShapeContains(Vec2 point) const override;
};

class CircleCollider : public Collider {
public:
  float radius = 0.5f;

  DESCRIBE_DERIVED(CircleCollider, Collider, radius)

private:
  bool ShapeContains(Vec2 point) const override;
};

/// A closed outline, which need not be convex.
class PolygonCollider : public Collider {
public:
  std::vector<Vec2> points;

  DESCRIBE_DERIVED(PolygonCollider, Collider, points)

private:
  bool ShapeContains(Vec2 point) const override;
};

}  // namespace Platform
