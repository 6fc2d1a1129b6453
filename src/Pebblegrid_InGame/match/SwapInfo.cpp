/*
 * Records the two cells, the pieces that will move and any combination at construction, then has
 * the matches filled in by a real or a trial search. The real search must run after the exchange,
 * the trial before it.
 */
#include "Pebblegrid_InGame/match/SwapInfo.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"

namespace Pebblegrid {
namespace {

std::vector<Lease<BlockObject>> MovingPieces(const SlotObject& slot) {
  const std::vector<BlockObject*> loose = slot.Blocks.NonAttached();
  return {loose.begin(), loose.end()};
}

BlockPtr MainPiece(const SlotObject& slot) {
  const BlockObject* piece = slot.Blocks[Layer::Block];
  return piece ? piece->info : nullptr;
}

}  // namespace

// The lists are a snapshot: they keep naming the pieces by starting cell after the exchange.
SwapInfo::SwapInfo(SlotObject& a, SlotObject& b)
    : slotA(a), slotB(b), blocksA(MovingPieces(a)), blocksB(MovingPieces(b)) {
  GetMix();
}

// A tap leaves `slotB` unset, so the methods below, which use both cells, are not for such a
// record.
SwapInfo::SwapInfo(SlotObject& a) : slotA(a) {
  if (const BlockPtr piece = MainPiece(a)) clickBlock = BlockKey(*piece);
}

void SwapInfo::GetMix() {
  mixType = MatchAssistant::GetMixType(slotA->Blocks[Layer::Block], slotB->Blocks[Layer::Block]);
}

void SwapInfo::GetMatch() {
  matchA = slotA->GetMatchResult(true);
  // Equal pieces are one group, which must not be matched twice.
  if (!SwapAssistant::IsSameNormalBlock(*slotA, *slotB)) matchB = slotB->GetMatchResult(true);
}

void SwapInfo::GetFakeMatch() {
  // Each cell is tried with the other's piece, which is null if that cell has none.
  matchA = slotA->GetFakeMatchResult(MainPiece(*slotB), true);
  matchB = slotB->GetFakeMatchResult(MainPiece(*slotA), true);
}

void SwapInfo::GetFakeMatchOnlyLowestPriority() {
  matchA = slotA->GetFakeMatchResultOnlyLowestPriority(MainPiece(*slotB), true);
  matchB = slotB->GetFakeMatchResultOnlyLowestPriority(MainPiece(*slotA), true);
}

bool SwapInfo::IsSwapSuccess() const {
  // `mixType` is not counted, so a combination has to be checked separately.
  return slotA->IsCrushableOnUserInput() || slotB->IsCrushableOnUserInput() || matchA || matchB;
}

}  // namespace Pebblegrid
