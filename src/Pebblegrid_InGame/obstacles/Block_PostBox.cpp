/*
 * Wears a box down through five stages, with numbered animations for taps and hits, and on the
 * last hit throws its letters before it goes. Crush waits for the throw, so the box stays until
 * that is done.
 */
#include "Pebblegrid_InGame/obstacles/Block_PostBox.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/ThrowContents.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr int kStageCount = 5;
constexpr char kMailId[] = "O3";
constexpr int kMailCount = 3;

}  // namespace

REGISTER_BLOCK(Block_PostBox);

Block_PostBox::Block_PostBox()
    : HitPointObstacle({.id = "O14", .footprint = Footprint::TwoByTwo, .level = kStageCount}) {}

Block::AdvanceInfo Block_PostBox::GenerateAdvanceBlockIdInfo() const { return {BlockKey(kMailId), kMailCount}; }

void Block_PostBox::OnInteract() {
  // An emptied box that is still throwing its letters ignores taps.
  if (level <= 0) return;
  Haptics::Play(HapticPreset::RigidImpact);
  // Level 5 plays "Interact_1" and level 1 "Interact_5"; the lower bound covers levels above 5.
  PlayState(fmt::format("Interact_{}", std::max(1, kStageCount + 1 - level)));
  Audio::PlaySound("ob_toaster_touch");
}

Routine Block_PostBox::Crush(CrushInfo info) {
  ReduceHp(info);
  if (level > 0) {
    // Counted after the hit: level 4 gives 1 and level 1 gives 4, which leaves "Crush-5" for the
    // break.
    const int hits = std::max(1, kStageCount - level);
    PlayState(fmt::format("Crush_{}", hits));
    ShowEffect(fmt::format("Crush-{}", hits));
    BreakOrShowStage(info);
    co_return;
  }

  co_await ThrowContents(Cell()->index, Activates::Common_BlockConvert_Normal_Top, kMailCount, kMailId);
  // Before the box is collected, or the level could be won with the letters still in the air.
  InGameManager::Instance().AddMissionCount(*BlockKey(kMailId).GetNewBlock(), kMailCount);
  Audio::PlaySound("-");
  Haptics::Play(HapticPreset::LightImpact);
  ShowEffect("Crush-5");
  co_await Block::Crush(info);
}

}  // namespace Pebblegrid
