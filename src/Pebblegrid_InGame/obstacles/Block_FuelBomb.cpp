#include "Pebblegrid_InGame/obstacles/Block_FuelBomb.h"

#include "Pebblegrid_InGame/obstacles/CrushWholeBoard.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

/// The gauge has a layer of its own, so that it stays as it is while the bomb shakes.
constexpr int kGaugeLayer = 1;

}  // namespace

REGISTER_BLOCK(Block_FuelBomb);

bool Block_FuelBomb::IsValidParameter(const std::string& parameter) const {
  return parameter.empty() || Text::ParseInt(parameter);
}

void Block_FuelBomb::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  bombCount = Text::ParseInt(parameter).value_or(kDefaultBombCount);
  collectFuelCount = 0;
}

void Block_FuelBomb::SetShape(ResourceObject& view, Vec2i) {
  view.Animator()->SetFloat("Fuel", static_cast<float>(collectFuelCount) / static_cast<float>(Capacity()));
  view.Animator()->Play("Gauge", kGaugeLayer);
}

void Block_FuelBomb::AddFuel() {
  if (!Cell() || IsSpent()) return;
  ++collectFuelCount;
  SetShape(*View(), Cell()->index);
  if (!IsSpent()) return PlayState("Fill");
  BreakNow({});
  ShowEffect("Crush");
  CrushWholeBoard({.specialCrush = true});
}

}  // namespace Pebblegrid
