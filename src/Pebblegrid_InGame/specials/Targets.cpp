/*
 * Decides whether a piece or a cell can be hit, whether one more effect may aim at it, and whether
 * a target chosen earlier has gone. The static tests accept null and answer false for it. A target
 * object keeps what it saw when it was made, and its check for being missing sets that against the
 * board as it stands now. A cell's target holds block targets for some of its pieces, so both
 * kinds judge the loss of a piece by the same test.
 */
#include "Pebblegrid_InGame/specials/Targets.h"

#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/Block_Child.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/LWRandom.h"

namespace Pebblegrid {
namespace {

/// The cells of a tutorial step are the player's to touch. Between two steps there are none.
bool IsKeptForTutorial(const SlotObject* cell) {
  // The assistant is read before the cell is tested, so it must be set even when the cell is null.
  const TutorialInfo* step = InGameManager::Instance().tutorialAssistant->CurrentTutorial();
  return cell && step && std::ranges::count(step->touchableSlots, cell->index) > 0;
}

bool IsOpen(const SlotObject* cell) { return cell && !cell->IsLocked() && cell->IsSearchable(); }

}  // namespace

bool TargetBlock::IsTargetAble(const BlockObject* view) {
  return view && view->IsInPlay() && view->State() != BlockState::Transform && view->slot && !view->slot->IsLocked() &&
         view->info->level > 0;
}

bool TargetBlock::IsAddableITargetList(const BlockObject* view) {
  if (!view || IsKeptForTutorial(view->slot)) return false;
  // A child piece stands for its parent: level, goal and reservations below are the parent's,
  // while the tutorial test above used the child's own cell.
  if (const auto* child = dynamic_cast<const Block_Child*>(view->info.get())) view = child->parent;
  if (!IsTargetAble(view)) return false;

  const Block& piece = *view->info;
  // The limit on reservations. A piece counted by level, at level 3 with two users, takes one more
  // (2 < 3) and then refuses (3 < 3). Any other piece is limited by what its goal still needs, so
  // at 0 it takes none.
  const int wanted =
      piece.IsTargetCountByLevel() ? piece.level : InGameManager::Instance().GetRemainMissionCount(piece.CollectKey());
  return std::ssize(view->targetUserList) < wanted;
}

TargetBlock::TargetBlock(BlockObject* view) : target(view), blockInfo(view ? view->info : nullptr) {
  // The draw decides nothing, but every later one of the play depends on its being made.
  if (blockInfo && blockInfo->IsChildBlock()) LWRandom::GetUniversalRandomValue(0, 1);
}

// The view may still be hittable but carry another block than at the start, so the block is
// compared as well.
bool TargetBlock::IsMissing() const { return !IsTargetAble(target) || target->info != blockInfo; }

Node* TargetBlock::GetNode() const { return target ? &target->GetNode() : nullptr; }

BlockObject* TargetBlock::Obj() const { return target; }

bool TargetNormal::IsTargetable(const BlockObject* view) {
  // A single user is enough to refuse a coloured piece, whatever its level.
  return view && !IsKeptForTutorial(view->slot) && dynamic_cast<const Block_Normal*>(view->info.get()) &&
         view->targetUserList.empty();
}

bool TargetSlot::IsTargetAble(const SlotObject* cell) {
  return IsOpen(cell) && cell->Blocks.Top() && cell->Blocks.Top()->info->level > 0;
}

bool TargetSlot::IsAddableITargetList(const SlotObject* cell) {
  return !IsKeptForTutorial(cell) && IsTargetAble(cell) && cell->info->IsCommonSlot() && cell->targetUserList.empty();
}

// Every piece counts as a layer, but only those that are not common are watched one by one. With a
// common piece over one that is not, the count is 2 and one piece is watched: exchanging the
// common piece keeps the target, while losing it without a replacement leaves 1 and makes the
// target missing.
TargetSlot::TargetSlot(SlotObject* cell) : pivot(cell) {
  if (!cell) return;
  for (BlockObject* piece : cell->Blocks.Exists()) {
    ++layerCount;
    if (!piece->info->IsCommonBlock()) targets.emplace_back(piece);
  }
}

bool TargetSlot::IsMissing() const {
  return !pivot || pivot->IsLocked() || pivot->Blocks.Exists().size() != layerCount ||
         std::ranges::any_of(targets, &TargetBlock::IsMissing);
}

Node* TargetSlot::GetNode() const { return pivot ? &pivot->GetNode() : nullptr; }

SlotObject* TargetSlot::Obj() const { return pivot; }

bool TargetSpread::IsTargetAble(const SlotObject* cell) {
  // The target asks this again to learn whether it is missing, so a floor that has arrived in the
  // meantime ends it.
  return IsOpen(cell) && cell->IsSpreadable() && !cell->ExistSpread();
}

}  // namespace Pebblegrid
