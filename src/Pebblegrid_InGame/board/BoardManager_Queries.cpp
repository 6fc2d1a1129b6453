/*
 * Answers questions about the board from the cell list, the cell links and the per-id piece lists
 * that the build and play keep up to date. Piece queries start from the lists in blocks, drop the
 * handles that have gone null, and hand back plain pointers in a list of their own. That copy lets
 * ReleasePieces clear blocks and still walk the pieces it held.
 */
#include "Pebblegrid_InGame/board/BoardManager.h"

#include <cstdlib>

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"

namespace Pebblegrid {
namespace {

constexpr std::string_view kSpecialIds[] = {"S1", "S2", "S3", "S4"};

// The test is on whatever lies on top of the piece's cell, so a covered piece counts only if its
// cover is searchable. Pieces without a cell are passed over.
bool HasUncoveredPiece(const std::vector<Ref<BlockObject>>& pieces) {
  return std::ranges::any_of(pieces, [](const BlockObject* piece) {
    const BlockObject* top = piece && piece->slot ? piece->slot->Blocks.Top() : nullptr;
    return top && top->info->IsSearchable();
  });
}

/// A spawner that has run out, or stands where nothing can be placed, would keep the board waiting for ever. So would
/// one under a cover that lets nothing be placed beneath it.
bool IsAboutToSpawn(const BlockGenerator* spawner) {
  static const Block_Normal probe;
  return spawner && !spawner->slot->Blocks[Layer::Block] && BoardManager::CanPlace(*spawner->slot, probe) &&
         !spawner->IsExhausted();
}

/// Appends those that have not been destroyed, as they are when the pool is cleared under a board.
template <class T>
void AppendLive(std::vector<T*>& list, const std::vector<Ref<T>>& handles) {
  for (T* object : handles)
    if (object) list.push_back(object);
}

}  // namespace

#ifndef NDEBUG
// CreateSlot writes each cell to both grids, and code that changes one must change the other.
void BoardManager::CheckCellInPlace(Vec2i pos) const {
  if (cellsInPlace[pos].cell == slots[pos].Get()) return;
  fmt::print(stderr, "the cell at {}x{} is not the one that the board holds\n", pos.x, pos.y);
  std::abort();
}
#endif

// Cells in between are not looked at, so a gap on the way does not stop the step. A count of 0
// asks for pos itself.
SlotObject* BoardManager::GetSlot(Vec2i pos, Direction direction, int count) const {
  return GetSlot(pos + Directions::DirectionToVector2Int(direction) * count);
}

// Follows the links between cells, so it stops where a link is missing, which may be well before
// the board's edge. A cell with no neighbour that way is its own end; no cell at pos gives null.
SlotObject* BoardManager::GetSlotEndOfLine(Vec2i pos, Direction direction) const {
  SlotObject* last = GetSlot(pos);
  while (last && last->connectedSlots[direction]) last = last->connectedSlots[direction];
  return last;
}

// The result keeps the order of slotList, which CreateSlots fills from the highest y down and,
// within a row, by rising x.
std::vector<SlotObject*> BoardManager::GetSlots(bool isFilterX, int index) const {
  std::vector<SlotObject*> cells;
  for (SlotObject* cell : slotList)
    if (cell && (isFilterX ? cell->index.x : cell->index.y) == index) cells.push_back(cell);
  return cells;
}

std::vector<SlotObject*> BoardManager::GetSlots(Vec2i pos, RangeInt xRange, RangeInt yRange, bool isExceptPivot) const {
  std::vector<SlotObject*> cells;
  // Lengths of 2 and 0 reserve 3 * 1 = 3 places. Each side is held at 0 or more, as a negative
  // product would become a huge size_t.
  cells.reserve(static_cast<size_t>(std::max(xRange.length + 1, 0) * std::max(yRange.length + 1, 0)));
  VisitSlots(pos, xRange, yRange, isExceptPivot, [&](SlotObject& cell) { cells.push_back(&cell); });
  return cells;
}

std::vector<SlotObject*> BoardManager::GetSlots(Vec2i pos, Direction direction, bool isExceptPivot) const {
  const Vec2i step = Directions::DirectionToVector2Int(direction);
  std::vector<SlotObject*> cells;
  // With no step the loops below would never leave the board.
  if (step == Vec2i(0, 0)) return cells;
  const Vec2i first = isExceptPivot ? pos + step : pos;
  // Made to size at once: every rocket of a blast asks for its lines, and a list grown cell by cell is made anew
  // half a dozen times along a large board.
  size_t count = 0;
  for (Vec2i at = first; !IsOutOfBoard(at); at += step) ++count;
  cells.reserve(count);
  // A place without a cell gives a null entry, so callers must check each one; the entry's index
  // still tells its distance from first.
  for (Vec2i at = first; !IsOutOfBoard(at); at += step) cells.push_back(GetSlot(at));
  return cells;
}

std::vector<BlockObject*> BoardManager::GetBlocks() const {
  std::vector<BlockObject*> pieces;
  for (const auto& [id, listed] : blocks) AppendLive(pieces, listed);
  return pieces;
}

std::vector<BlockObject*> BoardManager::GetBlocks(const BlockKey& key, bool isSearchableCheck) const {
  std::vector<BlockObject*> pieces;
  if (const auto* listed = blocks.Find(key.id)) AppendLive(pieces, *listed);
  std::erase_if(pieces, [&](const BlockObject* piece) {
    if (!piece->slot || (!key.parameter.empty() && !piece->info->IsEqualBlock(key))) return true;
    // A piece beneath another stays in the list if its cell is searchable.
    return isSearchableCheck && piece->slot->Blocks.Top() != piece && !piece->slot->IsSearchable();
  });
  return pieces;
}

std::vector<BlockObject*> BoardManager::GetSpecialBlocks() const {
  std::vector<BlockObject*> pieces;
  for (const std::string_view id : kSpecialIds)
    if (const auto* listed = blocks.Find(id)) AppendLive(pieces, *listed);
  return pieces;
}

std::vector<BlockPtr> BoardManager::GetBlockListInBoard() const {
  std::vector<BlockPtr> kinds;
  // Each piece returned is newly made from the id alone, not one that stands on the board, so its
  // colour says nothing about the board.
  for (const auto& [id, listed] : blocks)
    if (listed.HasAny()) kinds.push_back(BlockKey(id, "").GetNewBlock());
  return kinds;
}

std::vector<BlockGenerator*> BoardManager::GetGenerators() const {
  std::vector<BlockGenerator*> spawners;
  AppendLive(spawners, generators);
  return spawners;
}

bool BoardManager::IsBoardStable() const {
  // A match still waiting here can change a board whose cells are all at rest.
  if (!InGameManager::Instance().matchAssistant->delayMatchSlot.empty()) return false;
  return std::ranges::none_of(generators, IsAboutToSpawn) && std::ranges::all_of(slotList, [](const SlotObject* cell) {
           return !cell || (cell->IsStable() && !cell->FindDropSlot());
         });
}

bool BoardManager::IsBoardContainsAnySpecialBlocks() const {
  return std::ranges::any_of(
      blocks, [](const auto& entry) { return entry.first.starts_with('S') && HasUncoveredPiece(entry.second); });
}

bool BoardManager::IsExistNormalBlockInBoard() const {
  const auto* listed = blocks.Find(Block_Normal::kId);
  return listed && HasUncoveredPiece(*listed);
}

// Reads only the target's layer, cell by cell. Two matching pieces of weights 1 and 3 give a
// blockCount of 2 and a missionCost of 4.
MissionCostInfo BoardManager::GetMissionCostInfo(const Block& targetBlock) const {
  const std::string key = targetBlock.CollectKey();
  MissionCostInfo cost;
  for (const SlotObject* cell : slotList) {
    const BlockObject* piece = cell ? cell->Blocks[targetBlock.Layer()] : nullptr;
    if (!piece || piece->info->CollectKey() != key) continue;
    ++cost.blockCount;
    cost.missionCost += piece->info->GetMissionWeight();
  }
  return cost;
}

// A goal at 0 stays locked while its related goal has, say, 2 left, and unlocks when that reaches
// 0. A goal with no related id is never locked.
bool BoardManager::IsMissionCompleteLocked(const Mission& mission) const {
  const std::string related = mission.block->RelatedCollectBlockID();
  return mission.count == 0 && !related.empty() && InGameManager::Instance().GetRemainMissionCount(related) > 0;
}

}  // namespace Pebblegrid
