/*
 * Keeps a colour and a level that together choose the sprite, and lets ColorGate decide whether a
 * hit counts. Crush asks the gate before it changes anything, so a refused hit leaves no sound,
 * effect or damage.
 */
#include "Pebblegrid_InGame/obstacles/Block_ToyBlock.h"

#include "Pebblegrid_InGame/obstacles/ColorGate.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_ToyBlock);

Block_ToyBlock::Block_ToyBlock()
    : Obstacle({.id = "O46", .mobility = Mobility::FallsAndSwaps, .touchSound = "ob_toy_block_touch"}) {}

bool Block_ToyBlock::IsValidParameter(const std::string& parameter) const {
  // Shorter texts pass because Initialize replaces them with "R1". Characters after the second are
  // ignored, so "R25" reads as "R2".
  return parameter.size() < 2 || Text::ParseInt(parameter.substr(1, 1));
}

Sprite Block_ToyBlock::GetMaptoolIcon(const ResourceObject& view) const {
  return NamedSprite(view, StageName(view, level, ColorLetter(color)));
}

void Block_ToyBlock::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  const std::string text = parameter.size() < 2 ? "R1" : parameter;
  // Each half falls back by itself: an unknown colour becomes R, and an unreadable digit becomes
  // 1.
  color = ParseEnum<BlockColor>(text.substr(0, 1)).value_or(BlockColor::R);
  level = Text::ParseInt(text.substr(1, 1)).value_or(1);
}

void Block_ToyBlock::SetShape(ResourceObject& view, Vec2i) {
  if (SpriteAssistant* sprites = view.SpriteAssistant()) sprites->SetSprite(StageName(view, level, ColorLetter(color)));
}

Routine Block_ToyBlock::Crush(CrushInfo info) {
  if (!ColorGate::Admits(info, color)) co_return;
  ReduceHp(info);
  ShowEffect(ColorLetter(color) + "-Crush");
  Vibrate(info);
  Audio::PlaySound("ob_toy_block_break");
  if (level <= 0)
    BreakNow(std::move(info));
  else if (View() && Cell())
    SetShape(*View(), Cell()->index);
}

}  // namespace Pebblegrid
