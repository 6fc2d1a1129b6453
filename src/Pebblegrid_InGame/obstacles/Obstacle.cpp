/*
 * Supplies the shared steps from which concrete obstacles build their hits. A neighbouring match
 * is turned into an ordinary OnCrush, routines are started on the board object, and destruction
 * goes through BreakNow. Effects, sprites and named parts are looked up in the view, and a missing
 * view or entity yields an empty result.
 */
#include "Pebblegrid_InGame/obstacles/Obstacle.h"

#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/scene/Node.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

/// No view has more stages than this, however many hit points a level asks for.
constexpr int kMostStages = 12;

}  // namespace

// The traits hold string views, so the id and sound texts must outlive the piece; literals do.
Obstacle::Obstacle(const Traits& traits) : traits(traits) { level = traits.level; }

BlockPtr Obstacle::Clone() const { return Kind().copy(*this); }

bool Obstacle::IsAttactedAtSlot() const { return Layer() == Layer::Floor || Layer() == Layer::Overlay; }

std::vector<Vec2i> Obstacle::InitialShape() const {
  // Offsets from the piece's own cell, which is therefore the lower left of the four.
  if (traits.footprint == Footprint::TwoByTwo) return {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  return Block::InitialShape();
}

void Obstacle::OnInteract() {
  Block::OnInteract();
  if (!traits.touchSound.empty()) Audio::PlaySound(traits.touchSound);
}

void Obstacle::OnNearCrush(CrushInfo info) {
  if (!traits.isHitByNeighbours) return;
  // Or its own destruction would hit its neighbours in turn.
  info.nearCrush = false;
  Start(OnCrush(std::move(info)));
}

RoutineHandle Obstacle::Start(Routine routine) const {
  return obj ? obj->StartRoutine(std::move(routine)) : RoutineHandle();
}

RoutineHandle Obstacle::BreakNow(CrushInfo info) {
  info.effectDelay = 0;
  info.despawnDelay = 0;
  // The qualified call skips a subclass's own Crush, which may be what led here and would
  // otherwise run again.
  return Start(Block::Crush(std::move(info)));
}

void Obstacle::HitAfresh(const CrushInfo& nearCrush) {
  // Only these fields carry over. The id is left out, so the hit is not tied to the match's
  // action, unlike in OnNearCrush, which passes the whole request on.
  Start(OnCrush({.block = shared_from_this(),
                 .spreadBlock = nearCrush.spreadBlock,
                 .effectDelay = nearCrush.effectDelay,
                 .despawnDelay = nearCrush.despawnDelay}));
}

void Obstacle::CollectOne() {
  // Delivered at once, as without a crush it always was, and made only for a key that someone hears: a spread paints a
  // thousand cells in a frame, each one counted so.
  if (obj) InGameManager::Instance().collectAssistant->CollectNow(CollectKey(), shared_from_this(), obj->GetNode());
}

Effect* Obstacle::ShowEffect(std::string_view name, Vec2i offset) const {
  if (!Cell() || !View()) return nullptr;
  return BoardManager::Instance().CreateEffect(Cell()->index + offset, NamedEffect(*View(), name));
}

void Obstacle::ShowEffectAtPart(std::string_view name, std::string_view part) const {
  Effect* effect = ShowEffect(name);
  // If the view has no such part, the effect stays where it was created.
  if (const Node* place = effect ? (*View()->Entity())[part] : nullptr)
    effect->GetNode().SetPosition(place->Position());
}

void Obstacle::PlayState(std::string_view state) const {
  if (Animator* animator = View() ? View()->Animator() : nullptr) animator->Play(state);
}

void Obstacle::Vibrate(const CrushInfo& info) {
  if (!info.specialCrush) Haptics::Play(HapticPreset::LightImpact);
}

void Obstacle::ShowPart(const ResourceObject& view, std::string_view name, bool isShown) {
  if (Node* part = view.Entity() ? (*view.Entity())[name] : nullptr) part->SetActive(isShown);
}

Sprite Obstacle::NamedSprite(const ResourceObject& view, std::string_view name) {
  return view.SpriteAssistant() ? view.SpriteAssistant()->GetSprite(name) : Sprite();
}

Template Obstacle::NamedEffect(const ResourceObject& view, std::string_view name) {
  return view.Entity() ? view.Entity()->GetEffect(name) : Template();
}

// Steps down from the hit points to the first sprite that exists: with sprites 1 to 3, 5 hit
// points try 5 and 4 and give "3", while 20 start at 12. Name 1 is returned unchecked, so callers
// must cope with a view that lacks it.
std::string Obstacle::StageName(const ResourceObject& view, int hitPoints, std::string_view prefix) {
  const auto name = [prefix](int stage) { return fmt::format("{}{}", prefix, stage); };
  int stage = std::clamp(hitPoints, 1, kMostStages);
  while (stage > 1 && !NamedSprite(view, name(stage))) --stage;
  return name(stage);
}

}  // namespace Pebblegrid
