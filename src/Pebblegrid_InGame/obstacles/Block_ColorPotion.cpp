/*
 * Breaks a rack of coloured cups one quarter at a time. Crush asks CupsBrokenBy which cups a hit
 * takes, breaks and counts them, and removes the whole rack only once no quarter is left unbroken.
 */
#include "Pebblegrid_InGame/obstacles/Block_ColorPotion.h"

#include "Pebblegrid_InGame/obstacles/ColorGate.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/core/Random.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

/// A hit of this power that comes from no piece is meant to clear its cell.
constexpr int kClearingPower = 99;

}  // namespace

REGISTER_BLOCK(Block_ColorPotion);

Block_ColorPotion::Block_ColorPotion()
    : QuarteredObstacle("O8", {BlockColor::R, BlockColor::G, BlockColor::B, BlockColor::Y}, "ob_cup_box_touch") {}

void Block_ColorPotion::Initialize(BlockObject* object, const std::string& parameter) {
  QuarteredObstacle::Initialize(object, parameter);
  // Set after the base has read the parameter, so the level starts at the number of cups whatever
  // the text says.
  level = kQuarterCount;
}

void Block_ColorPotion::OnInteract() {
  QuarteredObstacle::OnInteract();
  RattleCups();
}

Routine Block_ColorPotion::Crush(CrushInfo info) {
  if (ColorGate::IsFromColorSpecial(info)) co_return;
  const std::vector<int> cups = CupsBrokenBy(info);
  if (cups.empty()) co_return;
  // Goals are counted here, cup by cup, since the rack itself is not collectable.
  for (const int cup : cups) {
    BreakQuarter(cup);
    CollectOne();
    InGameManager::Instance().RefreshMissionUI(CollectKey());
  }
  OnDamaged(info, 1);
  Vibrate(info);
  Audio::PlaySound("ob_cup_break");
  PlayState("Crush");
  RattleCups();

  if (!UnbrokenQuarters().empty()) co_return;
  Audio::PlaySound("ob_cup_break_end");
  ShowEffect("Crush");
  BreakNow(info);
}

std::vector<int> Block_ColorPotion::CupsBrokenBy(const CrushInfo& info) const {
  const BlockColor color = ColorOfHit(info);
  const std::vector<int> unbroken = UnbrokenQuarters();
  // Takes every remaining cup, so a single such hit finishes the rack whatever its colour.
  if (!info.block && info.power == kClearingPower) return unbroken;
  // Only the first match goes, even if two quarters share the colour.
  for (const int cup : unbroken)
    if (ColorOf(cup) == color) return {cup};
  return {};
}

void Block_ColorPotion::RattleCups() const {
  if (!View()) return;
  for (const Node* cup : View()->Entity()->Objects()) cup->Get<Animator>()->Play(Random::Range(0, 2) == 0 ? "A" : "B");
}

}  // namespace Pebblegrid
