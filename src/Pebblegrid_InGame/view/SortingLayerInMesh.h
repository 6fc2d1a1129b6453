#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

/// Puts the renderer beside it into a sorting layer when the node starts.
class SortingLayerInMesh : public Component {
public:
  std::string layerName;
  int layerOrder = 0;

  DESCRIBE(SortingLayerInMesh, layerName, layerOrder)

private:
  void Start() override;
};

}  // namespace Pebblegrid
