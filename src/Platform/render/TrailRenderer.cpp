/*
 * Leaves timed marks behind a moving node and draws a band through them, from the node back to the
 * oldest. `LateUpdate` drops and adds marks; `Draw` only reads them.
 */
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
  while (first < marks.size() && now - marks[first].time > seconds) ++first;
  if (first == marks.size()) {
    Clear();
  } else if (2 * first >= marks.size()) {
    // With 5 of 10 marks spent, the other 5 move to the front.
    marks.erase(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(first));
    first = 0;
  }
  const Vec2 position = GetNode().Position();
  // An empty trail takes its first mark at once, and `back` is not called on an empty list.
  if (isEmitting && (first == marks.size() || glm::distance(marks.back().position, position) >= minDistance))
    marks.push_back({position, now});
}

void TrailRenderer::Draw(DrawList& list) {
  std::vector<Vec2> points;
  points.reserve(marks.size() - first + 1);
  if (isEmitting) points.emplace_back(GetNode().Position());
  for (size_t mark = marks.size(); mark-- > first;) points.push_back(marks[mark].position);
  list.SetTransform({});
  DrawAlong(list, std::move(points), false);
}

}  // namespace Platform
