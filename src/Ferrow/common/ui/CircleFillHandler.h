#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

namespace Platform {
class Image;
}

/// A radial fill with a handle and a cap that ride on its moving edge.
class CircleFillHandler : public Component {
public:
  /// From 0 to 100.
  void FillCircle(float value);

  /// A percentage, set from outside and shown every frame.
  float fillvalue = 0;
  Ref<Image> circleFillImg;
  Ref<Node> rectEdgeImge;
  Ref<Node> fillHandler;

private:
  void Update() override { FillCircle(fillvalue); }
};
