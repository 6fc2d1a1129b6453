/*
 * Forwards questions and hits to the piece in `parent`, with a fixed answer for when there is
 * none. Without an owner it equals nothing and cannot be swapped, yet counts as searchable and
 * fixed to its cell.
 */
#include "Pebblegrid_InGame/board/Block_Child.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/SlotObject.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_Child);

void Block_Child::SetParent(BlockObject* owner) {
  parent = owner;
  if (owner) layer = owner->info->Layer();
}

Block* Block_Child::Owner() const { return parent ? parent->info.get() : nullptr; }

bool Block_Child::IsEqualBlock(const Block* other) const { return parent && Owner()->IsEqualBlock(other); }

bool Block_Child::IsEqualBlock(const BlockKey& key) const { return parent && Owner()->IsEqualBlock(key); }

bool Block_Child::IsSearchable() const { return !parent || Owner()->IsSearchable(); }

bool Block_Child::IsSwapable() const { return parent && Owner()->IsSwapable(); }

bool Block_Child::IsAttactedAtSlot() const { return !parent || Owner()->IsAttactedAtSlot(); }

bool Block_Child::IsCrushOnUserInput() const { return parent && Owner()->IsCrushOnUserInput(); }

void Block_Child::AddTargetWeight(BlockObject& target) {
  if (parent) Owner()->AddTargetWeight(target);
}

void Block_Child::OnInteract() {
  if (parent) Owner()->OnInteract();
}

Routine Block_Child::OnCrush(CrushInfo info) {
  if (!parent || !Cell()) co_return;
  // The owner gets this child's cell as the origin, so it can tell which part of its shape was
  // hit.
  info.origin = Cell()->index;
  // Started on the owner and not awaited: this routine ends at once while the owner's crush runs
  // on.
  parent->StartRoutine(Owner()->OnCrush(std::move(info)));
}

void Block_Child::OnNearCrush(CrushInfo info) {
  // `info` is this call's own copy, so clearing the flag leaves the caller's unchanged.
  info.nearCrush = false;
  if (parent) Owner()->OnNearCrush(std::move(info));
}

void Block_Child::OnParentCrush(CrushInfo info) {
  if (parent) Owner()->OnParentCrush(std::move(info));
}

void Block_Child::OnParentMerge(CrushInfo info) {
  if (parent) Owner()->OnParentMerge(std::move(info));
}

}  // namespace Pebblegrid
