#include "Pebblegrid_InGame/board/BlockObject.h"

#include <array>
#include <cstdlib>

#include <fmt/core.h>

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/HeldReturns.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

/// Visits the children that `node` has now, though a visit moves them (back to the pool, say). A piece has one or
/// two, and a blast hides hundreds of pieces in a frame, so the list of them is kept on the stack.
template <class Visit>
void ForEachChildNow(const Node& node, const Visit& visit) {
  constexpr int kFew = 8;
  const int count = node.ChildCount();
  if (count > kFew) {
    for (Node* child : node.Children()) visit(*child);
    return;
  }
  std::array<Node*, kFew> few;
  for (int i = 0; i < count; ++i) few[i] = &node.Child(i);
  for (int i = 0; i < count; ++i) visit(*few[i]);
}

/// The hold that leaving pieces wait in (`HeldReturns`).
thread_local HeldReturns* holdingReturns = nullptr;

/// A piece that has left goes back to the pool with its views where it stands, drawing and running nothing: the pool
/// switches them off and moves them in the next frames. A blast gives back hundreds in a frame.
void ReturnToPool(BlockObject& piece) {
  piece.NoteGivenBack();
  ObjectGenerator::Instance().UnActiveObject(piece.GetNode(), ObjectGenerator::Parking::InPlace);
}

}  // namespace

HeldReturns::HeldReturns() : outer(std::exchange(holdingReturns, this)) {
#ifndef NDEBUG
  frame = Time::Frame();
#endif
}

HeldReturns::~HeldReturns() { ReturnUpTo(pieces.size()); }

HeldReturns* HeldReturns::Current() { return holdingReturns; }

// Out of line: inlined, its growing of the list weighed on every piece's leaving, held or not.
[[gnu::noinline]] void HeldReturns::Hold(BlockObject& piece) { pieces.push_back(&piece); }

void HeldReturns::Stop() {
  if (!std::exchange(isHolding, false)) return;
  if (holdingReturns == this) holdingReturns = outer;
}

void HeldReturns::ReturnUpTo(size_t count) {
  Stop();
#ifndef NDEBUG
  if (returned < count && returned < pieces.size() && Time::Frame() != frame) {
    fmt::print(stderr, "pieces held back from the pool in frame {} are sent back in frame {}\n", frame, Time::Frame());
    std::abort();
  }
#endif
  if (returned >= count || returned >= pieces.size()) return;
  const ObjectGenerator& pool = ObjectGenerator::Instance();
  // Those further on fetch ahead for their returns: the pieces are all held before the first goes back. Each piece's
  // return also stops its routines, through their list and then each routine's own lines.
  constexpr size_t kAhead = ObjectGenerator::kReturnsFetchedAhead;
  for (; returned < count && returned < pieces.size(); ++returned) {
    if (returned + kAhead < pieces.size()) {
      const BlockObject& piece = *pieces[returned + kAhead];
      pool.FetchReturnAhead(piece.GetNode(), static_cast<int>(kAhead));
      piece.FetchRoutinesAhead();
    }
    if (returned + kAhead / 2 < pieces.size()) {
      const BlockObject& piece = *pieces[returned + kAhead / 2];
      pool.FetchReturnAhead(piece.GetNode(), static_cast<int>(kAhead / 2));
      piece.FetchStrandsAhead();
    }
    if (returned + 1 < pieces.size()) pool.FetchReturnAhead(pieces[returned + 1]->GetNode(), 1);
    ReturnToPool(*pieces[returned]);
  }
}

REGISTER_COMPONENT(BlockObject);

void BlockObject::OnEnable() {
  // The piece that it carried before is not told: it has left the board for good.
  PutState(BlockState::Normal);
  // At rest again, as after `SetState`.
  if (slot) slot->NoteWork(SlotObject::kWaiting);
  isDespawned = false;
  isGivenBack = false;
  hasLeftCell = false;
  dropSpeed = Global::MinVelocity;
  targetWeight.Clear();
  targetUserList.clear();
}

void BlockObject::PutState(BlockState value) {
  if (isListed && (state == BlockState::Drop) != (value == BlockState::Drop))
    if (BoardManager* board = BoardManager::Find()) board->NoteListedFall(value == BlockState::Drop);
  state = value;
}

void BlockObject::SetState(BlockState value, bool isEventInvoke) {
  if (value == state || !IsInPlay()) return;
  PutState(value);
  // The fall pass passes over a held piece and would only take its cell's note back, so only a change that may let a
  // piece go notes its cell: a blast holds hundreds as it crushes them.
  if (value != BlockState::Transform && slot && info) slot->NoteMoving(info->Layer());
  // A piece that comes to rest may be the last that kept its cell from letting its pieces drop.
  if (value == BlockState::Normal && slot) slot->NoteWork(SlotObject::kWaiting);
  if (isEventInvoke && info) info->OnStateChange(value);
}

void BlockObject::Hide() {
  // Veiled rather than switched off: the view of a piece that is hidden goes back to the pool soon after, which
  // switches it off in a later frame.
  ObjectGenerator& pool = ObjectGenerator::Instance();
  ForEachChildNow(GetNode(), [&pool](Node& child) { pool.Veil(child); });
}

Vec2 BlockObject::GetRelativePositionByMap() const {
  const Vec3 offset = GetNode().Position() - BoardManager::Instance().firstSlot->GetNode().Position();
  return Vec2(offset) / static_cast<float>(Global::SlotOffset);
}

bool BlockObject::IsMatchableWhenEndDrop(bool isUpBlockCheckOn) const {
  if (!slot) return false;
  const SlotObject* upper = slot->connectedSlots[Direction::Up];
  const BlockObject* above = upper ? upper->Blocks[info->Layer()] : nullptr;
  if (!above || !upper->IsSearchable()) return true;
  if (isUpBlockCheckOn && above->info->IsEqualBlock(info)) return false;
  const bool isHeldUp = upper->GetCurrentDropTargetCount() == 0 && !upper->Blocks.Top()->info->IsDropable();
  return !isHeldUp || !above->info->IsDropable();
}

void BlockObject::Delete(bool isActivateCollect) {
  if (isDespawned) return;
  const BlockPtr piece = info;
  for (const Lease<BlockObject>& child : std::vector(piece->ChildList()))
    if (child) child->Delete(isActivateCollect);
  if (isActivateCollect) InGameManager::Instance().collectAssistant->CollectNow(piece->CollectKey(), piece, GetNode());
  piece->OnDamaged({.nearCrush = true}, piece->level);
  // A listener may have removed it meanwhile.
  if (!piece->obj) return;

  PutState(BlockState::Transform);
  if (slot) slot->RemoveBlock(this);
  OnDespawn();
}

void BlockObject::OnDespawn() {
  if (std::exchange(isDespawned, true)) return;
  info->OnDespawn();
  const CellPointer<SlotObject> cell = slot;
  SetState(BlockState::Transform);
  // A crush takes its piece out of its cell a frame before the piece goes back, and the cell then has nothing more to
  // do: a blast sends hundreds back in a frame, each cell cold again by then.
  if (slot && !hasLeftCell) slot->RemoveBlock(this);
#ifndef NDEBUG
  if (slot && hasLeftCell) slot->CheckLeft(*this);
#endif
  slot = nullptr;

  // Going back to the pool also ends the tweens of each, and resets its placement for its next use. What hears of its
  // leaving finds its views still with it. Under a hold, the piece and its views go back when the holder sends them.
  HeldReturns* const held = HeldReturns::Current();
  BoardManager::Instance().RemoveBlocksDictionary(this);
  InGameManager::Instance().InvokeEvent(EventType::DeSpawn, {.block = info, .slot = cell});
  if (held) return held->Hold(*this);
  ReturnToPool(*this);
}

}  // namespace Pebblegrid
