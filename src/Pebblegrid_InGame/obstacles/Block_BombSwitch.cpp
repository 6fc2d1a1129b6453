#include "Pebblegrid_InGame/obstacles/Block_BombSwitch.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr float kFuseSeconds = 0.5f;

}  // namespace

REGISTER_BLOCK(Block_BombSwitch);

Block_BombSwitch::Block_BombSwitch()
    : QuarteredObstacle("O23", {BlockColor::R, BlockColor::G, BlockColor::Y, BlockColor::B}) {}

Routine Block_BombSwitch::Crush(CrushInfo info) {
  BlockColor color = ColorOfHit(info);
  // A colour that it has no button for presses the red ones.
  if (color != color_1 && color != color_2 && color != color_3 && color != color_4) color = BlockColor::R;
  for (const int button : UnbrokenQuarters())
    if (ColorOf(button) == color) BreakQuarter(button);
  if (UnbrokenQuarters().empty() && Cell()) GoOff(std::move(info));
  co_return;
}

void Block_BombSwitch::GoOff(CrushInfo info) {
  const Vec2i cell = Cell()->index;
  // The request keeps its power, which reaches the floor together with the blast.
  info.effectDelay = kFuseSeconds;
  info.despawnDelay = 0;
  level -= std::min(info.power, level);
  ShowEffect("Crush");
  Start(Block::Crush(std::move(info)));
  BoardManager::Instance().CreateActivate(cell, Activates::Block_BombSwitch_Crush, {}, kFuseSeconds);
}

}  // namespace Pebblegrid
