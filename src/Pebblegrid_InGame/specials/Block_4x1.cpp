/*
 * Keeps a rocket's direction and fires it along that line. The type drives the parameter text, the
 * rotation, the visible shadow and the choice of line activate, so these agree as long as they are
 * derived from it.
 */
#include "Pebblegrid_InGame/specials/Block_4x1.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/specials/Launch.h"
#include "Pebblegrid_InGame/specials/LineBreaker.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/scene/Node.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_4x1);

// Gives "H" or "V", the texts that Initialize reads back into the same direction.
std::string Block_4x1::Parameter() const { return std::string(EnumName(type)); }

BlockPtr Block_4x1::Clone() const {
  const auto copy = std::make_shared<Block_4x1>();
  // A new object starts as H, so without this the copy of a vertical rocket would turn.
  copy->type = type;
  return copy;
}

Sprite Block_4x1::GetMaptoolIcon(const ResourceObject& view) const {
  const SpriteAssistant* sprites = view.SpriteAssistant();
  return sprites ? sprites->GetSprite(Parameter()) : Sprite();
}

std::string_view Block_4x1::ShadowName() const { return type == Type::V ? "Shadow_V" : "Shadow_H"; }

void Block_4x1::Initialize(BlockObject* object, const std::string& parameter) {
  Block::Initialize(object, parameter);
  const std::optional<Type> named = ParseEnum<Type>(parameter);
  type = named ? *named : static_cast<Type>(LWRandom::GetUniversalRandomValue(0, 2));
}

void Block_4x1::SetShape(ResourceObject& view, Vec2i) {
  // H sets 0 explicitly, which also undoes a quarter turn that the view may still have.
  view.GetNode().SetLocalRotation(type == Type::V ? 90 : 0);
  for (const std::string_view name : {"Shadow_H", "Shadow_V"})
    if (Node* shadow = ViewPart(view, name)) shadow->SetActive(name == ShadowName());
}

Routine Block_4x1::Crush(CrushInfo info) {
  HideAndHoldCell();
  const Activates line = type == Type::H ? Activates::Special_4x1H : Activates::Special_4x1V;
  const float sweepSeconds =
      Launch<LineBreaker>(Cell()->index, line, "N", 0, Activate::SpreadKeyOf(info.spreadBlock)).despawnDelay;
  Haptics::Play(HapticPreset::Activate);
  if (sweepSeconds > 0) co_await Seconds(sweepSeconds);
  ReleaseCell();
  // The object may have gone during the sweep, so it is tested after the wait.
  if (obj) obj->Delete(true);
}

}  // namespace Pebblegrid
