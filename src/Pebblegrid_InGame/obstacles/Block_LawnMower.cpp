#include "Pebblegrid_InGame/obstacles/Block_LawnMower.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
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

BlockKey PieceOf(BlockColor color) { return {std::string(Block_Normal::kId), ColorLetter(color)}; }

TextRenderer& CountText(const ResourceObject& view) {
  return *Ref(view.GetNode().GetInChildren<TextRenderer>(Include::Inactive));
}

void ShowCount(const ResourceObject& view, int count) { CountText(view).text = std::to_string(std::max(count, 0)); }

}  // namespace

REGISTER_BLOCK(Block_LawnMower);

Block_LawnMower::Block_LawnMower() : Obstacle({.id = "O35", .isHitByNeighbours = false}) {}

std::string Block_LawnMower::Parameter() const {
  return fmt::format("{}-{}-{}", EnumName(direction), ColorLetter(color), level);
}

void Block_LawnMower::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  const std::vector<std::string> parts = Text::Split(parameter, Text::Contains(parameter, "_") ? '_' : '-');
  direction = ParseEnum<Facing>(parts[0]).value_or(Facing::U);
  if (parts.size() > 1) color = ParseEnum<BlockColor>(parts[1]).value_or(BlockColor::R);
  if (parts.size() > 2) level = Text::ParseInt(parts[2]).value_or(0);
  isClear = false;
  effectCount = 0;
  flightHold = nullptr;
}

void Block_LawnMower::OnEnable() {
  Obstacle::OnEnable();
  PlayState("Idle");
}

void Block_LawnMower::SetShape(ResourceObject& view, Vec2i) {
  ShowCount(view, level);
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

void Block_LawnMower::OnJoinBoard() {
  targetCollectKey = PieceOf(color).id + ColorLetter(color);
  InGameManager::Instance().collectAssistant->AddCollector(targetCollectKey, level, this,
                                                           [this](const CollectInfo& info) { Collect(info); });
}

void Block_LawnMower::OnLeaveBoard() {
  flightHold = nullptr;
  if (const InGameManager* game = InGameManager::Find(); game && game->collectAssistant)
    game->collectAssistant->RemoveCollector(targetCollectKey, this);
}

void Block_LawnMower::AddTargetWeight(BlockObject& target) {
  if (target.info->IsChildBlock()) return;
  for (BlockObject* piece : BoardManager::Instance().GetBlocks(PieceOf(color), true)) piece->targetWeight.Add(1);
}

void Block_LawnMower::Collect(const CollectInfo& info) {
  const InGameManager& game = InGameManager::Instance();
  if (game.state == GameState::Stop || isClear) return;
  if (--level <= 0) {
    isClear = true;
    game.collectAssistant->RemoveCollector(targetCollectKey, this);
  }
  ++effectCount;
  flightHold = game.HoldStop();
  const Vec3 body = View()->SpriteAssistant()->sr.at(0)->GetNode().Position();
  game.collectAssistant->PlayCollectAnimation(info.startPos, body, info.blockKey.GetNewBlock(), info.delay,
                                              Guarded(obj, [this] { OnFlightEnd(); }), CollectType::Bezier);
}

void Block_LawnMower::OnFlightEnd() {
  --effectCount;
  ShowCount(*View(), level + effectCount);
  Audio::PlaySound("match_collect");
  Haptics::Play(HapticPreset::LightImpact);
  CreateCollectEffect();
  if (effectCount > 0) return;
  flightHold = nullptr;
  if (level <= 0) Start(Crush({.effectDelay = kEffectDelaySeconds}));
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
