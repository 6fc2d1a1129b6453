#include "Pebblegrid_InGame/obstacles/Block_LawnMower.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/render/TextRenderer.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

/// From the last landing until the activation takes over, and from then until that sets off.
constexpr float kStartUpSeconds = 0.3f;
constexpr float kRevSeconds = 0.55f;
/// How long it keeps its cells after the activation has taken over.
constexpr float kKeepCellsSeconds = 0.8f;
constexpr float kEffectDelaySeconds = 0.6f;

TextRenderer& CountText(const ResourceObject& view) {
  return *Ref(view.GetNode().GetInChildren<TextRenderer>(Include::Inactive));
}

}  // namespace

REGISTER_BLOCK(Block_LawnMower);

Block_LawnMower::Block_LawnMower() : ColorCollector("O35", Layer::Block) {}

std::string Block_LawnMower::Parameter() const {
  return fmt::format("{}-{}-{}", EnumName(direction), ColorLetter(color), level);
}

void Block_LawnMower::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  const std::vector<std::string> parts = Text::Split(parameter, Text::Contains(parameter, "_") ? '_' : '-');
  direction = ParseEnum<Facing>(parts[0]).value_or(Facing::U);
  if (parts.size() > 1) color = ParseEnum<BlockColor>(parts[1]).value_or(BlockColor::R);
  if (parts.size() > 2) level = Text::ParseInt(parts[2]).value_or(0);
}

void Block_LawnMower::OnEnable() {
  Obstacle::OnEnable();
  PlayState("Idle");
}

void Block_LawnMower::SetShape(ResourceObject& view, Vec2i) {
  CountText(view).text = std::to_string(ShownCount());
  view.SpriteAssistant()->SetSprite(ColorLetter(color));
  SetDirection(view);
}

void Block_LawnMower::SetDirection(ResourceObject& view) const {
  view.GetNode().SetLocalRotation(DegreesOf(direction));
  CountText(view).GetNode().SetLocalRotation(-DegreesOf(direction));
}

// The usual reaction would lift the body above its count.
void Block_LawnMower::OnInteract() {
  Haptics::Play(HapticPreset::RigidImpact);
  PlayState("Interact");
  Audio::PlaySound("ob_lawn_mower_touch");
}

Vec3 Block_LawnMower::FlightTarget() const { return View()->SpriteAssistant()->sr.at(0)->GetNode().Position(); }

void Block_LawnMower::OnFlightLanded(bool isLast) {
  CountText(*View()).text = std::to_string(ShownCount());
  Audio::PlaySound("match_collect");
  Haptics::Play(HapticPreset::LightImpact);
  CreateCollectEffect();
  if (isLast) Start(Crush({.effectDelay = kEffectDelaySeconds}));
}

// The effect is turned like the view but is not put under it, where hiding the view would strand it.
void Block_LawnMower::CreateCollectEffect() const {
  if (Effect* effect = ShowEffect("Collect")) effect->GetNode().SetLocalRotation(DegreesOf(direction));
  PlayState("Collect");
}

Routine Block_LawnMower::Crush(CrushInfo info) {
  obj->SetState(BlockState::Transform);
  CreateCollectEffect();
  co_await Seconds(kStartUpSeconds);

  info.despawnDelay = kKeepCellsSeconds;
  obj->Hide();
  BoardManager::Instance().CreateActivate(Cell()->index, Activates::Block_LawnMower_Crush,
                                          fmt::format("{}-{}", EnumName(direction), ColorLetter(color)), kRevSeconds);
  co_await Block::Crush(info);
}

}  // namespace Pebblegrid
