#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Camera;
class Node;
}  // namespace Platform

/// Keeps the camera beside it on the screen's pixels, which are the world of a canvas that has no camera of its own,
/// such as the popup canvas. It draws nothing: it is there so that screens can turn viewport and screen points into
/// places on that canvas.
class PixelCamera : public Component {
public:
  /// A new node under `parent` with such a camera.
  static Camera& Create(std::string name, Node& parent, int depth);

private:
  void OnEnable() override;
  void OnDisable() override;
  void Follow();
};
