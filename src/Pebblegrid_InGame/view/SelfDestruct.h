#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

/// Destroys its node a while after it starts.
class SelfDestruct : public Component {
public:
  /// Seconds; 0 for never.
  float selfdestruct_in = 4;

  DESCRIBE(SelfDestruct, selfdestruct_in)

private:
  void Start() override;
};

}  // namespace Pebblegrid
