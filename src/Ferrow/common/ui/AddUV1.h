#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// One corner of a graphic's triangles, with the second set of texture coordinates that effects read.
struct UIVertex {
  Vec2 position{0};
  Vec2 uv0{0};
  glm::vec4 uv1{0};
  Color color{};
};

/// Gives each corner of a graphic its place inside the graphic's bounds as its second texture coordinates, from (0, 0)
/// at the lower left to (1, 1), so that an effect can run a gradient or a shine across the whole graphic.
class AddUV1 : public Component {
public:
  /// `vh` is a list of triangles, three corners each; only their second coordinates change.
  void ModifyMesh(std::vector<UIVertex>& vh) const;
};
