#include "Ferrow/common/ui/AddUV1.h"

namespace {

/// 0 when the extent has no length, so that a graphic flat along one axis gets no division by zero.
float Share(float value, float min, float max) {
  return max == min ? 0.f : std::clamp((value - min) / (max - min), 0.f, 1.f);
}

}  // namespace

void AddUV1::ModifyMesh(std::vector<UIVertex>& vh) const {
  if (vh.empty()) return;
  Vec2 min = vh.front().position, max = vh.front().position;
  for (const UIVertex& vertex : vh) {
    min = glm::min(min, vertex.position);
    max = glm::max(max, vertex.position);
  }
  for (UIVertex& vertex : vh)
    vertex.uv1 = {Share(vertex.position.x, min.x, max.x), Share(vertex.position.y, min.y, max.y), 0, 0};
}
