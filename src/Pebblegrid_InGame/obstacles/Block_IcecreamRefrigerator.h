#pragma once

#include "Pebblegrid_InGame/obstacles/CoveredBox.h"

namespace Pebblegrid {

/// A refrigerator with ten ice creams behind its door.
class Block_IcecreamRefrigerator : public CoveredBox {
public:
  Block_IcecreamRefrigerator();

  void SetShape(ResourceObject& view, Vec2i pos) override;

private:
  void ShowItemEffect() const override;
};

}  // namespace Pebblegrid
