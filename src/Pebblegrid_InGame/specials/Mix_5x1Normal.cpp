/*
 * Runs the swap of a rainbow ball with a coloured piece as one coroutine: slide, exchange on the
 * board, merge, conversion, then the ball's effect on its neighbours. `swapInfo` supplies both
 * cells and their pieces throughout, and the side the ball started on decides which cell plays
 * which part. The pieces enter the Transform state when they slide and return to Normal in two
 * steps, the coloured side first.
 */
#include "Pebblegrid_InGame/specials/Mix_5x1Normal.h"

#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SetStates.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/specials/BlockConverter.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"
#include "Pebblegrid_InGame/specials/Launch.h"
#include "Platform/animation/Tweens.h"

namespace Pebblegrid {
namespace {

constexpr size_t kSmallestMergeCells = 4;

/// A plain three is left to the converter, but the player keeps a special that the swap has earned.
void MergeIfLarge(SlotObject& cell) {
  const MatchResultPtr match = cell.GetMatchResult(true);
  if (match && match->targetSlots.size() >= kSmallestMergeCells)
    InGameManager::Instance().matchAssistant->MatchSlot(match, &cell, true);
}

void Slide(const SwapAssistant::Pieces& pieces, const SlotObject& to) {
  SetStates(pieces, BlockState::Transform, true);
  for (BlockObject* piece : pieces)
    if (piece) Tweens::Move(piece->GetNode(), to.GetNode().Position(), Global::SwapDuration);
}

}  // namespace

Routine Mix_5x1Normal::ActivateCoroutine() {
  if (createDelay > 0) co_await Seconds(createDelay);
  // Named after what they hold once the pieces have changed places.
  const bool isAWild = IsAWildBlock();
  // A ball that starts in A ends in B, so this is slotB in that case and slotA otherwise.
  const Ref<SlotObject> ballCell = isAWild ? swapInfo->slotB : swapInfo->slotA;
  const Ref<SlotObject> colourCell = isAWild ? swapInfo->slotA : swapInfo->slotB;
  // Must come before the swap: `ballCell` still holds the coloured piece here, and afterwards it
  // holds the ball.
  const BlockKey colour = KeyAt(*ballCell);
  CarryFloor(*colourCell, *ballCell);
  CarryFloor(*ballCell, *colourCell);
  co_await SwapCoroutine();

  // Only the coloured side is released before the merge check; the ball's side stays in Transform
  // until the ball is deleted.
  SetStates(isAWild ? swapInfo->blocksB : swapInfo->blocksA, BlockState::Normal, true);
  MergeIfLarge(*colourCell);
  const Lease<BlockConverter> converter =
      Launch<BlockConverter>(ballCell->index, Activates::Special_5x1, colour.ToString());
  ballCell->SetState(SlotObject::SlotState::Transform, true);
  if (BlockObject* ball = ballCell->Blocks[Layer::Block]) ball->Delete(true);
  SetStates(isAWild ? swapInfo->blocksA : swapInfo->blocksB, BlockState::Normal, true);
  // An empty lease ends the wait as well as `isEnd` does, so the cell is unlocked even if the
  // converter is gone.
  co_await While([converter] { return converter && !converter->isEnd; });

  for (const Direction side : Directions::Cardinal)
    if (const SlotObject* neighbour = ballCell->connectedSlots[side])
      neighbour->info->OnNearCrush({.block = std::make_shared<Block_5x1>(), .nearCrush = true, .userCrush = true});
  // Only this cell: a lock on the other one would be somebody else's.
  ballCell->SetState(SlotObject::SlotState::Normal, true);
}

Routine Mix_5x1Normal::SwapCoroutine() {
  Slide(swapInfo->blocksA, *swapInfo->slotB);
  Slide(swapInfo->blocksB, *swapInfo->slotA);
  co_await Seconds(Global::SwapDuration);
  SwapAssistant::SwapBlocks(*swapInfo->slotA, *swapInfo->slotB, swapInfo->blocksA, swapInfo->blocksB);
}

bool Mix_5x1Normal::IsAWildBlock() const { return IsPieceA(Block_5x1::kId); }

}  // namespace Pebblegrid
