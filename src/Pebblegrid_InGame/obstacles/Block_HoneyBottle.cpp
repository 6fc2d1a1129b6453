/*
 * Wears a bottle down through its stages and then floods the cells around it. Crush shows each
 * stage until the level reaches zero, then starts one Pour per cell on the board and removes the
 * bottle. Each Pour checks its cell, lays slime, adds it to the goal and shields it briefly.
 */
#include "Pebblegrid_InGame/obstacles/Block_HoneyBottle.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/PourSlime.h"
#include "Pebblegrid_InGame/obstacles/overlays/Overlay_Slime.h"

namespace Pebblegrid {
namespace {

constexpr int kStageCount = 4;
constexpr int kMostSlimes = 12;
/// From the last hit to the pouring, and from there to the bottle's going.
constexpr float kPourDelaySeconds = 0.12f;
constexpr float kBreakDelaySeconds = 0.1f;
/// How long fresh slime ignores hits, so that the action that broke the bottle does not clear it too.
constexpr float kSlimeSetSeconds = 0.5f;

/// Honey runs off every large piece but the bottle itself.
bool IsCreateAble(const SlotObject& cell, Vec2i anchor) {
  // The bottle still stands on these two cells and, being two cells tall, would fail the size test
  // below.
  if (cell.index == anchor || cell.index == anchor + Vec2i(0, 1)) return true;
  const BlockObject* top = cell.Blocks.Top();
  return !top || (top->info->ShapeCount() <= 1 && !top->info->IsChildBlock());
}

Routine Pour(Vec2i pos, Vec2i anchor) {
  const SlotObject* cell = BoardManager::Instance().GetSlot(pos);
  if (!cell || !IsCreateAble(*cell, anchor)) co_return;
  const Lease<BlockObject> slime = PourSlime(pos);
  if (!slime) co_return;
  InGameManager::Instance().AddMissionCount(*slime->info, 1);
  slime->SetState(BlockState::Transform);
  co_await Seconds(kSlimeSetSeconds);
  // The slime may have gone during the wait, so the lease is tested again.
  if (slime) slime->SetState(BlockState::Normal);
}

}  // namespace

REGISTER_BLOCK(Block_HoneyBottle);

Block_HoneyBottle::Block_HoneyBottle()
    : HitPointObstacle(
          {.id = "O40", .mobility = Mobility::Falls, .level = kStageCount, .touchSound = "ob_honey_bottle_touch"}) {}

Block::AdvanceInfo Block_HoneyBottle::GenerateAdvanceBlockIdInfo() const {
  return {BlockKey(Overlay_Slime()), kMostSlimes};
}

Routine Block_HoneyBottle::Crush(CrushInfo info) {
  ReduceHp(info);
  // Counts the stages lost: level 3 gives 1 and level 0 gives 4. A level above the usual four
  // still gives 1.
  const int hits = std::max(1, kStageCount - level);
  CreateCrushEffect();
  Audio::PlaySound(fmt::format("ob_honey_bottle_{}", hits));
  Vibrate(info);
  if (level > 0) {
    PlayState(fmt::format("LV0{}_Hit", hits));
    BreakOrShowStage(info);
    co_return;
  }

  obj->SetState(BlockState::Transform);
  // Copied before the waits, so that all pours share one centre.
  const Vec2i anchor = Cell()->index;
  ShowEffect("Spawn");
  co_await Seconds(kPourDelaySeconds);
  // Three columns by four rows, from one below the anchor to two above, make the 12 cells of
  // kMostSlimes. The board runs the pours, so they outlast the bottle.
  for (int dx = 1; dx >= -1; --dx)
    for (int dy = 2; dy >= -1; --dy) BoardManager::Instance().StartRoutine(Pour(anchor + Vec2i(dx, dy), anchor));
  co_await Seconds(kBreakDelaySeconds);
  co_await Block::Crush(info);
}

// Chooses by the level that is left. Level 2 shows two effects, the top coming off and then
// "Crush-2" at the flow.
void Block_HoneyBottle::CreateCrushEffect() const {
  switch (level) {
    case 3: ShowEffectAtPart("Crush-3-Ribbon", "Ribbon"); break;
    case 2: ShowEffectAtPart("Crush-3-Top", "Top"); [[fallthrough]];
    case 1: ShowEffectAtPart(fmt::format("Crush-{}", level), "Flow"); break;
    default: ShowEffect("Crush-0");
  }
}

}  // namespace Pebblegrid
