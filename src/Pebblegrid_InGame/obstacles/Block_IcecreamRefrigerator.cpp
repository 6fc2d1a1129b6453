#include "Pebblegrid_InGame/obstacles/Block_IcecreamRefrigerator.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kIcecreamCount = 10;

}  // namespace

REGISTER_BLOCK(Block_IcecreamRefrigerator);

Block_IcecreamRefrigerator::Block_IcecreamRefrigerator()
    : CoveredBox({.id = "O41",
                  .itemCount = kIcecreamCount,
                  .coverEffect = "Crush-Door",
                  .touchSound = "ob_ice_cream_box_touch",
                  .soundPrefix = "ob_ice_cream_box_"}) {}

// An ice cream is named after the hit points that are left once it has gone. The last goes with the refrigerator.
void Block_IcecreamRefrigerator::SetShape(ResourceObject& view, Vec2i) {
  ShowPart(view, "Door", IsCovered());
  for (int icecream = 1; icecream < kIcecreamCount; ++icecream)
    ShowPart(view, std::to_string(icecream), level > icecream);
}

void Block_IcecreamRefrigerator::ShowItemEffect() const {
  if (level == 0)
    ShowEffect("Crush-All");
  else
    ShowEffectAtPart("Crush-Icecream", std::to_string(level));
}

}  // namespace Pebblegrid
