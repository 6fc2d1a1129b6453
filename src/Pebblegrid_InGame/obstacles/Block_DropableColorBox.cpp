/*
 * Runs a one-hit coloured box that falls. Initialize takes the colour from the parameter, SetShape
 * shows it, and Crush breaks the box as soon as ColorGate admits a hit.
 */
#include "Pebblegrid_InGame/obstacles/Block_DropableColorBox.h"

#include "Pebblegrid_InGame/obstacles/ColorGate.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_DropableColorBox);

Block_DropableColorBox::Block_DropableColorBox() : Obstacle({.id = "O28", .mobility = Mobility::Falls}) {}

void Block_DropableColorBox::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  color = ParseEnum<BlockColor>(parameter).value_or(BlockColor::R);
}

void Block_DropableColorBox::SetShape(ResourceObject& view, Vec2i) {
  view.SpriteAssistant()->SetSprite(ColorLetter(color));
}

Routine Block_DropableColorBox::Crush(CrushInfo info) {
  // A refused hit ends here and leaves the box unchanged, with no effect shown.
  if (!ColorGate::Admits(info, color)) co_return;
  ShowEffect(fmt::format("{0}-Crush", ColorLetter(color)));
  BreakNow(info);
}

}  // namespace Pebblegrid
