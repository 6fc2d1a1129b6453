/*
 * Runs a coloured box whose level is the number of wrappings left. Initialize reads colour and
 * level from a two-character parameter, SetShape draws both, and Crush asks ColorGate about each
 * hit before it lowers the level and then redraws or breaks the box.
 */
#include "Pebblegrid_InGame/obstacles/Block_ColorBox.h"

#include "Pebblegrid_InGame/obstacles/ColorGate.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kBoxRenderer = 0;
/// The shape of the piece that it asks for, so that it can be read without telling colours apart.
constexpr int kEmblemRenderer = 1;
/// A box of more hit points looks, and bursts, like one of this many.
constexpr int kMostWrappings = 3;

std::string ParameterOrDefault(const std::string& parameter) {
  return parameter.size() < 2 || parameter.front() == 'O' ? "R1" : parameter;
}

}  // namespace

REGISTER_BLOCK(Block_ColorBox);

Block_ColorBox::Block_ColorBox() : Obstacle({.id = "O2", .touchSound = "ob_box_touch"}) {}

std::string Block_ColorBox::Parameter() const { return fmt::format("{0}{1}", ColorLetter(color), level); }

// Judges only the digit. An unknown letter passes, and Initialize turns it into red, so "X2" is a
// red box of level 2.
bool Block_ColorBox::IsValidParameter(const std::string& parameter) const {
  return Text::ParseInt(ParameterOrDefault(parameter).substr(1, 1)).has_value();
}

Sprite Block_ColorBox::GetMaptoolIcon(const ResourceObject& view) const {
  return NamedSprite(view, fmt::format("{0}-Big", ColorLetter(color)));
}

void Block_ColorBox::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  const std::string text = ParameterOrDefault(parameter);
  color = ParseEnum<BlockColor>(text.substr(0, 1)).value_or(BlockColor::R);
  level = Text::ParseInt(text.substr(1, 1)).value_or(0);
}

void Block_ColorBox::SetShape(ResourceObject& view, Vec2i) {
  view.SpriteAssistant()->SetSprite(fmt::format("{0}-Big", ColorLetter(color)), kBoxRenderer);
  view.SpriteAssistant()->SetSprite(fmt::format("{0}-Small", ColorLetter(color)), kEmblemRenderer);
  ShowPart(view, "2", level > 1);
  ShowPart(view, "3", level > 2);
}

// The gate comes first, so a refused hit costs no hit points and shows or plays nothing.
Routine Block_ColorBox::Crush(CrushInfo info) {
  if (!ColorGate::Admits(info, color)) co_return;
  ReduceHp(info);
  // The level has already dropped here, so one is added to name the wrapping that came off: level
  // 2 left plays burst 3, and level 5 left is capped at 3 as well.
  ShowEffect(fmt::format("{0}-{1}-Crush", ColorLetter(color), std::min(level + 1, kMostWrappings)));
  Audio::PlaySound("ob_color_box");
  Vibrate(info);
  if (level <= 0)
    BreakNow(info);
  else if (Cell())
    SetShape(*View(), Cell()->index);
}

}  // namespace Pebblegrid
