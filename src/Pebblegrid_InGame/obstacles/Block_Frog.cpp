/*
 * Makes a frog climb one cell after a successful swap or tap. OnMove starts MoveTriggered, which
 * holds the frog while matches resolve, then waits until the cell above can be swapped, and gives
 * up if a piece below is about to go. DespawnTriggered reports such losses through
 * isAnyDespawnBlockInLine while the climb is under way.
 */
#include "Pebblegrid_InGame/obstacles/Block_Frog.h"

#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/specials/Activate.h"

namespace Pebblegrid {
namespace {

constexpr float kHopSeconds = 0.25f;

// A piece is doomed when it has no hit points left or when a working special already lists it as a
// target.
bool IsDoomed(BlockObject& piece) {
  const auto expectsIt = [&](const Activate* activate) {
    return activate && activate->expectCrushList.contains(Lease<BlockObject>(piece));
  };
  return piece.info->level <= 0 || std::ranges::any_of(BoardManager::Instance().workingActivates, expectsIt);
}

}  // namespace

REGISTER_BLOCK(Block_Frog);

Block_Frog::Block_Frog() : DescendingObstacle("O29", "ob_frog_touch") {}

// Clears the climb flags, since a leftover isSwapping would make OnMove ignore every move.
void Block_Frog::OnEnable() {
  DescendingObstacle::OnEnable();
  isSwapping = false;
  isHeld = false;
}

void Block_Frog::OnHide(const CrushInfo& info) {
  ShowEffect("Crush");
  DescendingObstacle::OnHide(info);
}

void Block_Frog::OnJoinBoard() {
  InGameManager& game = InGameManager::Instance();
  game.AddEvent(EventType::Swap, this, &Block_Frog::OnMove);
  game.AddEvent(EventType::Click, this, &Block_Frog::OnMove);
  game.AddEvent(EventType::DeSpawn, this, &Block_Frog::DespawnTriggered);
}

void Block_Frog::OnLeaveBoard() {
  // Find may give null, in which case there is nothing left to unsubscribe from.
  if (InGameManager* game = InGameManager::Find())
    for (const EventType type : {EventType::Swap, EventType::Click, EventType::DeSpawn}) game->RemoveEvent(type, this);
}

void Block_Frog::OnMove(const EventInfo& info) {
  if (info.isSuccess && !isSwapping && Cell()) Start(MoveTriggered(info.swapInfo));
}

Routine Block_Frog::MoveTriggered(SwapInfoPtr swapInfo) {
  path = Cell()->connectedSlots[Direction::Up];
  beforeMoveSlotIndex = Cell()->index;
  // The null test must stay ahead of IsUpperBlockFrog, which reads path. In a stack of frogs only
  // the top one climbs, and a frog that was itself swapped stays put.
  if (!path || IsClimbCalledOff() || IsUpperBlockFrog() || IsSwapContainsMine(swapInfo.get())) co_return;

  isSwapping = true;
  isHeld = true;
  isAnyDespawnBlockInLine = false;
  obj->SetState(BlockState::Transform, false);
  co_await Seconds(Global::SwapDuration + Global::MergeDuration);

  // Tested again on each pass, so a piece below that becomes doomed during the wait still cancels
  // the hop.
  while (!IsExpectToDrop(swapInfo.get())) {
    co_await NextFrame();
    // From here on it waits at rest, or a blocked frog would keep the board from ever settling.
    ReleaseTrigger();
    // Must follow the release, because a frog still in Transform counts as called off.
    if (IsClimbCalledOff()) break;
    if (IsNeedToWait()) continue;

    SwapAssistant& swapper = *InGameManager::Instance().swapAssistant;
    if (swapper.IsSwapable(Cell(), path)) PlayState("Hop");
    // The swapper runs the hop, and this routine ends without waiting for it.
    swapper.StartRoutine(swapper.SwapByForce(Cell(), path, kHopSeconds));
    break;
  }
  // Needed when the loop never ran: the frog is then still held.
  ReleaseTrigger();
  isSwapping = false;
}

void Block_Frog::DespawnTriggered(const EventInfo& info) {
  if (isSwapping && IsBelow(info.slot)) isAnyDespawnBlockInLine = true;
}

void Block_Frog::ReleaseTrigger() {
  // Undoes only the state that the climb itself set, and a second call does nothing.
  if (std::exchange(isHeld, false)) obj->SetState(BlockState::Normal, false);
}

bool Block_Frog::IsUpperBlockFrog() const {
  const BlockObject* above = path->Blocks.Top();
  return above && above->info->BlockID() == BlockID();
}

bool Block_Frog::IsSwapContainsMine(const SwapInfo* swapInfo) const {
  return swapInfo && (swapInfo->slotA == Cell() || swapInfo->slotB == Cell());
}

bool Block_Frog::IsBelow(const SlotObject* cell) const {
  // Rows count upwards: for a climb begun at (3, 5), cell (3, 2) is below, while (3, 5) and (2, 2)
  // are not.
  return cell && cell->index.x == beforeMoveSlotIndex.x && cell->index.y < beforeMoveSlotIndex.y;
}

// Looks at three signs: a despawn already seen below, a match of this swap that reaches below, and
// a doomed top piece further down the column.
bool Block_Frog::IsExpectToDrop(const SwapInfo* swapInfo) const {
  const auto reachesBelow = [this](const MatchResultPtr& match) {
    return match && std::ranges::any_of(match->targetSlots, [this](const SlotObject* cell) { return IsBelow(cell); });
  };
  if (isAnyDespawnBlockInLine || (swapInfo && (reachesBelow(swapInfo->matchA) || reachesBelow(swapInfo->matchB))))
    return true;
  return std::ranges::any_of(
      BoardManager::Instance().GetSlots(beforeMoveSlotIndex, Direction::Down, true),
      [](const SlotObject* cell) { return cell && !cell->IsSlotEmpty() && IsDoomed(*cell->Blocks.Top()); });
}

bool Block_Frog::IsNeedToWait() const {
  const BlockObject* above = path->Blocks[Layer::Block];
  return Cell()->IsLocked() || !above || !above->info->IsCommonBlock() || !path->IsSwapable() || !path->IsStable() ||
         BoardManager::Instance().isInputLock;
}

bool Block_Frog::IsClimbCalledOff() const {
  // A changed index means that the frog fell or was moved, so path no longer leads from its cell.
  return InGameManager::Instance().state != GameState::Play || obj->State() != BlockState::Normal ||
         Cell()->index != beforeMoveSlotIndex;
}

}  // namespace Pebblegrid
