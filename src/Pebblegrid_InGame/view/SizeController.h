#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

/// Stretches a picture that is drawn for two by two cells over an area of any size.
class SizeController : public Component {
public:
  /// In cells.
  void SetSize(float x, float y) const;

  Ref<Node> target;

  DESCRIBE(SizeController, target)
};

}  // namespace Pebblegrid
