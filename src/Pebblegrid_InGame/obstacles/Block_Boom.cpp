/*
 * Counts hits down from three and blasts the whole board at zero. Crush notes the move total and
 * shows the new stage, and the last hit hands over to Explode, which locks input until the blast
 * is done. Each "ReduceMoves" event also starts RecoverIfLeftAlone, which compares that noted
 * total with the event's own to decide whether the bomb returns to full level.
 */
#include "Pebblegrid_InGame/obstacles/Block_Boom.h"

#include "Pebblegrid_InGame/obstacles/CrushWholeBoard.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr int kWholeLevel = 3;
/// From the last hit to the explosion, and from that to the crush.
constexpr float kFuseSeconds = 1.2f;
constexpr float kShockSeconds = 0.03f;

}  // namespace

REGISTER_BLOCK(Block_Boom);

Block_Boom::Block_Boom()
    : HitPointObstacle(
          {.id = "O45", .footprint = Footprint::TwoByTwo, .level = kWholeLevel, .touchSound = "ob_boom_touch"}) {}

void Block_Boom::SetShape(ResourceObject& view, Vec2i pos) {
  HitPointObstacle::SetShape(view, pos);
  view.Animator()->Play("Initialization");
}

void Block_Boom::OnInteract() {
  if (level == kWholeLevel) HitPointObstacle::OnInteract();
}

void Block_Boom::OnJoinBoard() {
  moveSubscription = InGameManager::Instance().AddCustomEvent("ReduceMoves", this, [this](const std::string&) {
    Start(RecoverIfLeftAlone(InGameManager::Instance().move.Total));
  });
}

Routine Block_Boom::Crush(CrushInfo info) {
  oldTotalMoveCount = InGameManager::Instance().move.Total;
  ReduceHp(info);
  if (!View()) co_return;
  // Level 2 plays Crush_1, level 1 Crush_2 and level 0 Crush_3. The lower bound keeps a hit that
  // took nothing from asking for Crush_0.
  PlayState(fmt::format("Crush_{}", std::max(1, kWholeLevel - level)));
  HitPointObstacle::SetShape(*View(), Cell()->index);
  Audio::PlaySound(level > 0 ? "ob_boom_1" : "ob_boom_2");
  Haptics::Play(HapticPreset::RigidImpact);
  if (level <= 0) co_await Explode(std::move(info));
}

// It locks no cell, so it releases none: any lock on the board belongs to a special that is still at work.
Routine Block_Boom::Explode(CrushInfo info) {
  BoardManager::Instance().isInputLock = true;
  obj->SetState(BlockState::Transform);
  co_await Seconds(kFuseSeconds);
  ShowEffect("Crush");
  co_await Seconds(kShockSeconds);

  // BlastBoard reads Cell(), so it runs before the bomb's own crush starts.
  BlastBoard();
  BoardManager::Instance().isInputLock = false;
  Haptics::Play(HapticPreset::HeavyImpact);
  Start(Block::Crush(std::move(info)));
}

void Block_Boom::BlastBoard() const {
  BoardManager& board = BoardManager::Instance();
  const CrushInfo blast{.spreadBlock = Cell()->AnySpreadBlock(), .specialCrush = true};
  const Vec2i reach = board.map.size;
  // A full board size each way covers the map from any cell: on a 9 by 9 map the offsets run from
  // -9 to 9.
  if (!blast.spreadBlock) board.AreaSpread(Cell()->index, {-reach.x, reach.x}, {-reach.y, reach.y});
  CrushWholeBoard(blast);
}

Routine Block_Boom::RecoverIfLeftAlone(int moveTotal) {
  InGameManager& game = InGameManager::Instance();
  co_await NextFrame();
  while (game.state != GameState::Play || !game.IsGameStoppable()) co_await NextFrame();
  // A last hit noted at total 7 blocks recovery for an event with total 7, but not for one with 8.
  // Hits that land during the wait above still count, since the field is read only now.
  if (level <= 0 || level >= kWholeLevel || oldTotalMoveCount >= moveTotal) co_return;

  // The state name needs the damaged level, so it is built before the reset: level 1 gives
  // Crush_2_Initialization.
  PlayState(fmt::format("Crush_{}_Initialization", kWholeLevel - level));
  level = kWholeLevel;
  HitPointObstacle::SetShape(*View(), Cell()->index);
  Audio::PlaySound("ob_boom_1");
  Haptics::Play(HapticPreset::RigidImpact);
}

}  // namespace Pebblegrid
