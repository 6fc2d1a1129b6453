#include "Platform/scene/Collider.h"

#include "Platform/core/ProcessState.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {
namespace {

/// In the order they were enabled. One that is disabled leaves a gap where it stood, so that a board of a thousand
/// cells going at once costs no more than one; the gaps are closed up, in order, once they are half of the list.
struct EnabledColliders {
  std::vector<Collider*> list;
  size_t gaps = 0;
};

ProcessState<EnabledColliders> enabledColliders;

}  // namespace

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CircleCollider);
REGISTER_COMPONENT(PolygonCollider);

std::vector<Collider*> Collider::AllAt(Vec2 point, std::optional<std::string_view> tag) {
  std::vector<Collider*> hits;
  for (Collider* collider : enabledColliders->list)
    if (collider && (!tag || collider->GetNode().tag == *tag) && collider->Contains(point)) hits.push_back(collider);
  std::ranges::stable_sort(hits, {}, [](const Collider* hit) { return hit->GetNode().Position().z; });
  return hits;
}

Collider* Collider::FirstAt(Vec2 point, std::optional<std::string_view> tag) {
  const std::vector<Collider*> hits = AllAt(point, tag);
  return hits.empty() ? nullptr : hits.front();
}

bool Collider::Contains(Vec2 worldPoint) const {
  const Affine& toWorld = GetNode().LocalToWorld();
  // Every point maps back to the origin of a node that is scaled to nothing.
  const bool isCollapsed = toWorld.xAxis.x * toWorld.yAxis.y == toWorld.yAxis.x * toWorld.xAxis.y;
  return !isCollapsed && ShapeContains(toWorld.InversePoint(worldPoint) - offset);
}

void Collider::OnEnable() {
  std::vector<Collider*>& list = enabledColliders->list;
  listedAt = list.size();
  list.push_back(this);
}

void Collider::OnDisable() {
  EnabledColliders& enabled = *enabledColliders;
  enabled.list[listedAt] = nullptr;
  if (++enabled.gaps * 2 < enabled.list.size()) return;
  std::erase(enabled.list, nullptr);
  enabled.gaps = 0;
  for (size_t i = 0; i < enabled.list.size(); ++i) enabled.list[i]->listedAt = i;
}

bool BoxCollider::ShapeContains(Vec2 point) const { return Rect::Around({}, size).Contains(point); }

bool CircleCollider::ShapeContains(Vec2 point) const { return glm::length(point) <= radius; }

bool PolygonCollider::ShapeContains(Vec2 point) const {
  // A ray from a point inside crosses the outline an odd number of times.
  bool isInside = false;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i];
    const Vec2 b = points[(i + 1) % points.size()];
    if ((a.y > point.y) != (b.y > point.y) && point.x < Lerp(a.x, b.x, InverseLerp(a.y, b.y, point.y)))
      isInside = !isInside;
  }
  return isInside;
}

}  // namespace Platform
