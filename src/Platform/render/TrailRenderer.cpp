#include "Platform/render/TrailRenderer.h"

#include <algorithm>

#include "Platform/core/Time.h"
#include "Platform/render/DrawList.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::LateUpdate() {
  const double now = Time::Now();
  // The marks are oldest first, so those that have lasted their time are the first few.
  marks.erase(marks.begin(), std::ranges::find_if(marks, [&](const Mark& mark) { return now - mark.time <= seconds; }));
  const Vec2 position = GetNode().Position();
  if (isEmitting && (marks.empty() || glm::distance(marks.back().position, position) >= minDistance))
    marks.push_back({position, now});
}

void TrailRenderer::Draw(DrawList& list) {
  std::vector<Vec2> points;
  points.reserve(marks.size() + 1);
  if (isEmitting) points.emplace_back(GetNode().Position());
  for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) points.push_back(mark->position);
  list.SetTransform({});
  DrawAlong(list, std::move(points), false);
}

}  // namespace Platform
