/*
 * Rearranges the pieces of a set of cells around a few equal ones that are placed first.
 * ChooseMove settles on those and their cells without touching the board, PlantMove empties all
 * the cells and sets them, and FillPass then runs until IsDone. Each placement takes one entry
 * from both remainSlots and remainBlocks, and StartOver refills them when a pass gets stuck.
 */
#include "Pebblegrid_InGame/assist/ShuffleDeal.h"

#include <utility>

#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/RandomOrder.h"
#include "Pebblegrid_InGame/match/Match_NormalCrush.h"
#include "Pebblegrid_InGame/match/SetStates.h"

namespace Pebblegrid {
namespace {

void PickUp(BlockObject& piece) {
  piece.slot->RemoveBlock(&piece);
  piece.slot = nullptr;
}

}  // namespace

ShuffleDeal::ShuffleDeal(std::vector<SlotObject*> cells) : originSlots(std::move(cells)) {
  for (const SlotObject* cell : originSlots) {
    BlockObject* piece = cell->Blocks[Layer::Block];
    blocks[piece->info->Parameter()].emplace_back(piece);
    remainBlocks.emplace_back(piece);
  }
}

ShuffleDeal::~ShuffleDeal() {
  // A deal that ended before PlantMove was never counted, so it must not lower the shared count.
  if (isUnderWay) --underWay;
}

bool ShuffleDeal::ChooseMove(bool isPartnerNeeded) {
  const auto groups = Util::Shuffle(blocks);
  const auto group =
      std::ranges::find_if(groups, [](const auto& entry) { return entry.second.size() >= Match::kMinPieces; });
  if (group == groups.end()) return false;

  remainSlots = Util::Shuffle(originSlots);
  hintableSlots = ShuffleAssistant::GetHintableSlots(remainSlots, Match_NormalCrush(), {}, isPartnerNeeded);
  // With five equal pieces and three cells, the first three are planted and the other two are
  // dealt like the rest. Without cells the range is empty.
  randomPicked.assign(group->second.begin(), group->second.begin() + std::ssize(hintableSlots));
  return !hintableSlots.empty();
}

void ShuffleDeal::PlantMove() {
  if (!std::exchange(isUnderWay, true)) ++underWay;
  for (const auto& [parameter, group] : blocks) {
    SetStates(group, BlockState::Transform, true);
    for (BlockObject* piece : group) PickUp(*piece);
  }
  // This waits until every group is picked up, as a chosen cell may have held a piece of any
  // group.
  for (size_t i = 0; i < hintableSlots.size(); ++i) hintableSlots[i]->SetBlock(randomPicked[i]);
  LeaveOutMove();
}

void ShuffleDeal::FillPass(bool avoidMatches) {
  std::erase(remainBlocks, nullptr);
  remainBlocks = Util::Shuffle(remainBlocks);
  while (!IsDone() && PlaceOne(avoidMatches)) isReduced = true;
  if (!isReduced) StartOver();
  isReduced = false;
}

bool ShuffleDeal::PlaceOne(bool avoidMatches) {
  SlotObject& cell = *remainSlots.front();
  for (auto piece = remainBlocks.begin(); piece != remainBlocks.end(); ++piece) {
    // The match test reads the board, so the piece has to stand in the cell first; a misfit is
    // taken out again.
    cell.SetBlock(*piece);
    if (avoidMatches && cell.GetMatchResult(false)) {
      PickUp(**piece);
      continue;
    }
    remainSlots.erase(remainSlots.begin());
    remainBlocks.erase(piece);
    return true;
  }
  return false;
}

void ShuffleDeal::StartOver() {
  remainSlots = Util::Shuffle(originSlots);
  for (BlockObject* piece : AllPieces()) {
    // Pieces without a cell are still in remainBlocks and would be listed twice; the planted ones
    // keep their cells.
    if (!piece->slot || std::ranges::count(randomPicked, piece, &Lease<BlockObject>::Get) > 0) continue;
    PickUp(*piece);
    remainBlocks.emplace_back(piece);
  }
  LeaveOutMove();
}

void ShuffleDeal::LeaveOutMove() {
  for (SlotObject* cell : hintableSlots) std::erase(remainSlots, cell);
  for (BlockObject* piece : randomPicked) std::erase(remainBlocks, piece);
}

ShuffleDeal::Pieces ShuffleDeal::AllPieces() const {
  Pieces all;
  for (const auto& [parameter, group] : blocks)
    for (const Lease<BlockObject>& piece : group)
      if (piece) all.push_back(piece);
  return all;
}

}  // namespace Pebblegrid
