/*
 * Carries out swaps as coroutines, and tells what a swap would do without moving anything. A
 * player's swap is checked, recorded in a `SwapInfo`, and then either handed to a combination or
 * animated, searched for matches, and kept or undone. The two cells and their pieces are held in
 * the `Transform` state while they travel and let go before matches are played. A forced swap
 * takes a similar path without the undo. The trials skip the checks of game state, adjacency and
 * stability, so their callers choose which cells to pair.
 */
#include "Pebblegrid_InGame/match/SwapAssistant.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SetStates.h"
#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"

namespace Pebblegrid {
namespace {

constexpr float kRefusalSeconds = 0.2f;
constexpr float kRefusalUnits = 10;

/// One cell of a swap, once the pieces have changed places.
struct Side {
  // A side never both matches and fires, so its cell is handled by one of the two passes at most.
  bool Matches() const { return match && !slot.IsCrushableOnUserInput(); }
  /// It holds a special, which fires because it was moved.
  bool Fires() const { return !match && slot.IsCrushableOnUserInput(); }

  SlotObject& slot;
  SlotObject& other;
  const MatchResultPtr& match;
};

// The sides hold references into `swap`, so they must not outlive it.
std::array<Side, 2> SidesOf(const SwapInfo& swap) {
  return {Side{*swap.slotA, *swap.slotB, swap.matchA}, Side{*swap.slotB, *swap.slotA, swap.matchB}};
}

// The distances along both axes must add up to 1: (2, 3) and (3, 3) pass, (2, 3) and (3, 4) give
// 2, and a cell with itself gives 0. Null is no neighbour, so a true result also allows both
// pointers to be dereferenced.
bool AreNeighbours(const SlotObject* a, const SlotObject* b) {
  return a && b && std::abs(a->index.x - b->index.x) + std::abs(a->index.y - b->index.y) == 1;
}

/// Keeps gravity and other matches off the two cells. `tellPieces` runs the pieces' state hooks.
void Hold(const SwapInfo& swap, bool tellPieces) {
  swap.slotA->SetState(SlotObject::SlotState::Transform);
  swap.slotB->SetState(SlotObject::SlotState::Transform);
  SetStates(swap.blocksA, BlockState::Transform, tellPieces);
  SetStates(swap.blocksB, BlockState::Transform, tellPieces);
}

// The lists name the pieces by the cell they started in, so this reaches the same pieces whether
// or not they have changed places since.
void Release(const SwapInfo& swap, bool tellPieces) {
  swap.slotA->SetState(SlotObject::SlotState::Normal);
  swap.slotB->SetState(SlotObject::SlotState::Normal);
  SetStates(swap.blocksA, BlockState::Normal, tellPieces);
  SetStates(swap.blocksB, BlockState::Normal, tellPieces);
}

SwapInfoPtr Begin(SlotObject& slotA, SlotObject& slotB) {
  for (const SlotObject* slot : {&slotA, &slotB})
    if (BlockObject* piece = slot->Blocks[Layer::Block]) piece->StopNonSwapAbleAnimation();
  return std::make_shared<SwapInfo>(slotA, slotB);
}

// The combination starts in the second cell, and the pieces are not exchanged first.
void StartMix(const SwapInfoPtr& swap) { swap->mixType->Initialize(swap->slotB, swap, 0); }

/// Claims the matched pieces while the swap is still on its way, and carries a spreading floor over to the side where
/// something is about to be crushed.
void Commit(const SwapInfo& swap) {
  // The floor comes from the opposite cell, and only if this one has none; when both or neither
  // have it, nothing spreads.
  const auto spreadTo = [](const Side& side) {
    if (!side.other.ExistSpread() || side.slot.ExistSpread()) return;
    BoardManager::Instance().StartRoutine(
        side.slot.info->Spread({.spreadBlock = side.other.AnySpreadBlock(), .nearCrush = true}, false));
  };
  const std::array sides = SidesOf(swap);
  // The pieces of both matches are claimed before any spreading starts.
  for (const Side& side : sides)
    if (side.Matches()) SetStates(side.match->targetBlocks, BlockState::Transform, false);
  for (const Side& side : sides)
    if (side.Matches()) spreadTo(side);
  for (const Side& side : sides)
    if (side.Fires()) spreadTo(side);
}

void PlayMatches(const SwapInfo& swap, bool isUserInput) {
  for (const Side& side : SidesOf(swap))
    if (side.Matches()) InGameManager::Instance().matchAssistant->MatchSlot(side.match, &side.slot, isUserInput);
}

void FireSpecials(const SwapInfo& swap) {
  for (const Side& side : SidesOf(swap)) {
    if (!side.Fires()) continue;
    // The floor of the opposite cell is preferred, as in `Commit`; the special's own cell is asked
    // only when the other has none.
    const SlotObject& spreader = side.other.ExistSpread() ? side.other : side.slot;
    side.slot.info->OnCrush({.spreadBlock = spreader.AnySpreadBlock(), .nearCrush = true, .userCrush = true});
  }
}

/// A piece that landed beside a held cell could not match with it, and will not look again.
void PlayOverlookedMatches(const SwapInfo& swap) {
  MatchAssistant& matcher = *InGameManager::Instance().matchAssistant;
  // A match that shares even one target cell with those waiting in `delayMatchSlot` is skipped.
  const auto isPending = [&](const SlotObject* slot) { return matcher.delayMatchSlot.contains(slot->index); };
  for (SlotObject* slot : {swap.slotA, swap.slotB}) {
    const MatchResultPtr match = slot->IsStable() ? slot->GetMatchResult(true) : nullptr;
    if (match && std::ranges::none_of(match->targetSlots, isPending)) matcher.MatchSlot(match, slot, false);
  }
}

void Announce(const SwapInfoPtr& swap, bool isSuccess) {
  InGameManager::Instance().InvokeEvent(EventType::Swap, {.isSuccess = isSuccess, .swapInfo = swap});
}

/// What the piece of `from` would match moved into the cell, in a trial swap. Only a plain piece can match there
/// (`SlotObject::GetFakeMatchResult`), and most trials on a board standing still find too few equal pieces around the
/// cell, which is told without the search.
MatchResultPtr TrialMatch(SlotObject& cell, const SlotObject& from) {
  const BlockObject* mover = from.Blocks[Layer::Block];
  const BlockPtr none;
  const BlockPtr& piece = mover ? mover->info : none;
  const Block* kind = piece.get();
  // The exact type is compared, so a class derived from `Block_Normal` is turned away too. The
  // null test must come first, because `typeid` on a null pointer's target throws.
  if (!kind || typeid(*kind) != typeid(Block_Normal) || !MatchAssistant::MayGroup(cell, *kind)) {
#ifndef NDEBUG
    // Debug builds run the full search on each trial turned away and abort if it matches, so any
    // change to `MayGroup` must keep it from rejecting a real match.
    if (cell.GetFakeMatchResult(piece, true)) {
      fmt::print(stderr, "a trial at {}x{} was taken for one without a match but matches\n", cell.index.x,
                 cell.index.y);
      std::abort();
    }
#endif
    return nullptr;
  }
  return cell.GetFakeMatchResult(piece, true);
}

bool AreSwapable(const SlotObject* slotA, const SlotObject* slotB) {
  return slotA && slotB && MatchAssistant::IsSwapable(*slotA) && MatchAssistant::IsSwapable(*slotB);
}

}  // namespace

// `AreNeighbours` comes before the piece tests because it rules out null cells. One of the cells
// may lack a main piece, but not both.
bool SwapAssistant::IsSwapable(const SlotObject* slotA, const SlotObject* slotB) const {
  return isBoardInitialized && InGameManager::Instance().state == GameState::Play &&
         !BoardManager::Instance().isInputLock && AreNeighbours(slotA, slotB) &&
         (slotA->Blocks[Layer::Block] || slotB->Blocks[Layer::Block]) && AreSwapable(slotA, slotB) &&
         slotA->IsStable() && slotB->IsStable();
}

void SwapAssistant::ShowRefusal(BlockObject& piece, Vec2i step) {
  piece.ShowNonSwapAbleAnimation(Vec3(step, 0), kRefusalSeconds, kRefusalUnits);
}

Routine SwapAssistant::Swap(Ref<SlotObject> slotA, Ref<SlotObject> slotB) {
  if (!IsSwapable(slotA, slotB)) {
    // The refused swap may have been given null cells, which this test filters out. The piece
    // leans towards its target: from (2, 3) to (3, 3) the step is (1, 0).
    if (AreNeighbours(slotA, slotB))
      if (BlockObject* piece = slotA->Blocks[Layer::Block]) ShowRefusal(*piece, slotB->index - slotA->index);
    co_return;
  }

  const SwapInfoPtr swap = Begin(*slotA, *slotB);
  // A combination skips the hold, the exchange and the match search, and counts as a success at
  // once.
  if (swap->mixType) {
    StartMix(swap);
    Announce(swap, true);
    co_return;
  }

  Hold(*swap, true);
  Audio::PlaySound("block_swipe");
  // This comes back after one frame, with the pieces already in their new cells but their views
  // still moving. The matches can thus be found and claimed during the movement.
  co_await SwapAnimationCoroutine(slotA, slotB, swap->blocksA, swap->blocksB, Global::SwapDuration, false);

  // The search only takes stable cells, so the two are let go for just that long.
  Release(*swap, false);
  swap->GetMatch();
  Hold(*swap, false);
  const bool stands = swap->IsSwapSuccess();
  if (stands) Commit(*swap);
  // Waits out the movement that the animation call did not wait for, so nothing is crushed or sent
  // back before the views arrive.
  co_await Seconds(Global::SwapDuration);

  if (stands) {
    // The cells must be normal again before the last step, which skips unstable ones. That step
    // also comes after the matches and specials, so that it looks at what they have left.
    Release(*swap, true);
    Announce(swap, true);
    PlayMatches(*swap, true);
    FireSpecials(*swap);
    PlayOverlookedMatches(*swap);
  } else {
    co_await SwapBack(swap);
  }
}

Routine SwapAssistant::SwapBack(SwapInfoPtr swap) {
  Audio::PlaySound("block_mismatch");
  // The lists are passed in reverse, because the pieces that began in `slotB` now stand in
  // `slotA`.
  co_await SwapAnimationCoroutine(swap->slotA, swap->slotB, swap->blocksB, swap->blocksA, Global::SwapDuration, true);
  Release(*swap, false);
  Announce(swap, false);
  // Pieces may have landed beside the two while they were held.
  for (SlotObject* slot : {swap->slotA, swap->slotB})
    InGameManager::Instance().matchAssistant->MatchSlot(slot->GetMatchResult(true), slot, false);
}

Routine SwapAssistant::SwapByForce(Ref<SlotObject> slotA, Ref<SlotObject> slotB, float swapDelay) {
  if (!IsSwapable(slotA, slotB)) co_return;
  const SwapInfoPtr swap = Begin(*slotA, *slotB);
  if (swap->mixType) {
    StartMix(swap);
    co_return;
  }

  Hold(*swap, true);
  co_await SwapAnimationCoroutine(slotA, slotB, swap->blocksA, swap->blocksB, swapDelay, true);
  swap->GetMatch();
  Release(*swap, true);
  // Only matches are played: a moved special is not fired from here, and a swap without a match
  // stays as it is.
  PlayMatches(*swap, false);
}

// Cells and lists are taken by value, so the coroutine keeps its own copies while it is suspended.
Routine SwapAssistant::SwapAnimationCoroutine(Ref<SlotObject> fromSlot, Ref<SlotObject> toSlot, Pieces fromBlocks,
                                              Pieces toBlocks, float swapDuration, bool waitEndAnimation) {
  for (const Pieces* pieces : {&toBlocks, &fromBlocks})
    for (BlockObject* piece : *pieces) {
      if (!piece) continue;
      piece->StopHintMovementAnimation();
      piece->StopHintGlowAnimation();
    }

  // The exchange happens before the first wait, so the board's contents are ahead of what is seen.
  SwapBlocks(*fromSlot, *toSlot, fromBlocks, toBlocks);
  for (const Pieces* pieces : {&fromBlocks, &toBlocks})
    for (BlockObject* piece : *pieces)
      if (piece) Tweens::MoveLocal(piece->GetNode(), Vec3(0), swapDuration);

  const Direction direction = Directions::Vector2IntToDirection(toSlot->index - fromSlot->index);
  BoardManager::Instance().CreateEffect(fromSlot->index, "Swap", std::to_string(static_cast<int>(direction)));
  co_await (waitEndAnimation ? Seconds(swapDuration) : NextFrame());
}

// Works from lists taken before the exchange, so pieces just moved into `toSlot` are not carried
// back by the second loop.
void SwapAssistant::SwapBlocks(SlotObject& fromSlot, SlotObject& toSlot, const Pieces& fromBlocks,
                               const Pieces& toBlocks) {
  for (BlockObject* piece : fromBlocks)
    if (piece) toSlot.SetBlock(piece);
  for (BlockObject* piece : toBlocks)
    if (piece) fromSlot.SetBlock(piece);
}

bool SwapAssistant::IsSameNormalBlock(const SlotObject& slotA, const SlotObject& slotB) {
  const BlockObject* a = slotA.Blocks[Layer::Block];
  const BlockObject* b = slotB.Blocks[Layer::Block];
  return a && b && a->info->IsEqualBlock(b->info);
}

std::optional<SwapAssistant::Trial> SwapAssistant::TrySwap(SlotObject* slotA, SlotObject* slotB, bool firstSideOnly) {
  if (!AreSwapable(slotA, slotB)) return std::nullopt;
  // Combinations are looked for before equal pieces are ruled out, so two equal pieces that
  // combine still count.
  if (std::shared_ptr<Mix> mix = MatchAssistant::GetMixType(slotA->Blocks[Layer::Block], slotB->Blocks[Layer::Block]))
    return Trial{.mixType = std::move(mix)};
  if (IsSameNormalBlock(*slotA, *slotB)) return std::nullopt;

  // The pieces cross over: `slotA` is tried with the piece of `slotB`, and the other way round.
  MatchResultPtr matchA = TrialMatch(*slotA, *slotB);
  if (matchA && firstSideOnly) return Trial{.matchA = std::move(matchA)};
  MatchResultPtr matchB = TrialMatch(*slotB, *slotA);
  // A special in either cell is enough, so a trial may come back with no match and no combination.
  if (!matchA && !matchB && !slotA->IsCrushableOnUserInput() && !slotB->IsCrushableOnUserInput()) return std::nullopt;
  return Trial{.matchA = std::move(matchA), .matchB = std::move(matchB)};
}

SwapInfoPtr SwapAssistant::GetSwapInfoWithFakeSwap(SlotObject* slotA, SlotObject* slotB) {
  std::optional<Trial> trial = TrySwap(slotA, slotB);
  if (!trial) return nullptr;
  // The record finds its own combination, as one made for a real swap does.
  auto swap = std::make_shared<SwapInfo>(*slotA, *slotB);
  swap->matchA = std::move(trial->matchA);
  swap->matchB = std::move(trial->matchB);
  return swap;
}

SwapInfoPtr SwapAssistant::GetSwapInfoWithFakeSwapOnlyLowestPriorty(SlotObject* slotA, SlotObject* slotB) {
  if (!AreSwapable(slotA, slotB) || IsSameNormalBlock(*slotA, *slotB)) return nullptr;
  auto swap = std::make_shared<SwapInfo>(*slotA, *slotB);
  // A combination alone does not make this succeed; a match or a special that fires when moved
  // does.
  swap->GetFakeMatchOnlyLowestPriority();
  return swap->IsSwapSuccess() ? swap : nullptr;
}

}  // namespace Pebblegrid
