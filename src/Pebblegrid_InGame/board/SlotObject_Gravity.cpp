#include "Pebblegrid_InGame/board/SlotObject.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Slot_Transparent.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/view/Effect_FakeBlockDrop.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

/// Whether nothing on top of the cell stops what is in it, or comes into it, from falling on.
bool LetsPiecesFall(const SlotObject& cell) {
  // A cover that lets pieces through may lie over one that does not fall.
  const auto falls = [](const BlockObject* piece) { return !piece || piece->info->IsDropable(); };
  return falls(cell.Blocks.Top()) && falls(cell.Blocks[Layer::Block]);
}

/// Whether there is a cell there, and it is a gap that pieces fall through.
bool IsGap(const SlotObject* cell) { return cell && cell->info->IsTransparent(); }

/// What `cell` noted, when the board linked it, of whether its neighbour that way is a gap; checked builds stop where
/// the neighbour's rules no longer say so.
bool KeptGap([[maybe_unused]] const SlotObject& cell, bool isKept, [[maybe_unused]] Direction way) {
#ifndef NDEBUG
  if (isKept != IsGap(cell.connectedSlots[way])) {
    fmt::print(stderr, "the cell at {}x{} takes the cell {} it for {}a gap, which its rules no longer say\n",
               cell.index.x, cell.index.y, way == Direction::Up ? "above" : "below", isKept ? "" : "no ");
    std::abort();
  }
#endif
  return isKept;
}

/// Where `cell` lies as seen from `viewpoint`. Cells stand at whole numbers, so this is exact.
Vec3 OffsetBetween(const SlotObject& viewpoint, const SlotObject& cell) {
  return cell.GetNode().LocalPosition() - viewpoint.GetNode().LocalPosition();
}

bool ReachesSpawner(const SlotObject& cell, OrderedSet<const SlotObject*>& visited) {
  if (!visited.insert(&cell)) return false;
  if (cell.closestGenerator && cell.closestGenerator->slot == &cell) return true;
  return std::ranges::any_of(std::array{Direction::Up, Direction::UpLeft, Direction::UpRight}, [&](Direction way) {
    const SlotObject* upper = cell.connectedSlots[way];
    return upper && !upper->IsSlotEmpty() && LetsPiecesFall(*upper) && ReachesSpawner(*upper, visited);
  });
}

}  // namespace

void SlotObject::SetBlock(BlockObject* piece, bool isCreateTiming) {
  if (!piece || !piece->IsInPlay()) return;
  if (!isCreateTiming) ShowGapCrossing(*piece);

  Node& node = piece->GetNode();
  SlotObject* previous = piece->slot;
  if (previous) previous->RemoveBlock(piece);
  if (previous && node.Parent() == &previous->GetNode()) {
    node.SetLocalPosition(node.LocalPosition() + OffsetBetween(*this, *previous));
    node.SetParent(&GetNode(), Keep::Local);
  } else {
    node.SetParent(&GetNode(), Keep::World);
  }
  const Layer layer = piece->info->Layer();
  SetLayer(layer, piece);
  piece->slot = this;
  piece->NoteLeftCell(false);
  NoteMoving(layer);
  if (layer == Layer::Block) {
    waitDropStartTime = Time::Now();
    isFirstBlockCreated = true;
  }
  // A main piece starts the cell's wait, and a piece of any layer may take the place of one that kept the others from
  // dropping.
  NoteWork(kWaiting);
  if (Blocks[Layer::Block]) CheckoutDropTargets();
}

void SlotObject::ShowGapCrossing(BlockObject& piece) {
  if (!IsGapAbove()) return;
  const SlotObject* upper = connectedSlots[Direction::Up];
  const SlotObject* from = piece.slot;
  if (!from || from->index.x != index.x || !piece.info->IsDropable() || piece.State() == BlockState::Transform) return;

  piece.GetNode().SetLocalPosition(OffsetBetween(*from, *upper));
  Effect* copy = BoardManager::Instance().CreateEffect(from->index, "FakeBlockDrop", BlockKey::ToString(*piece.info));
  if (auto* crossing = dynamic_cast<Effect_FakeBlockDrop*>(copy)) crossing->SetTarget(&piece, this);
}

void SlotObject::RemoveBlock(BlockObject* piece) {
  if (!piece) return;
  const Layer layer = piece->info->Layer();
  if (Blocks[layer] == piece) {
    SetLayer(layer, nullptr);
    // A piece of another layer may have been what kept the main piece from dropping; a cell without its main piece has
    // nothing to drop.
    if (layer != Layer::Block) NoteWork(kWaiting);
    // Asked again, this cell would change nothing more for it: it offers its room now and keeps the offer until a main
    // piece comes in, which takes the other out for good.
    if (layer == Layer::Block) piece->NoteLeftCell(true);
  }
  if (!Blocks[layer]) RegisterDropTargets();
}

#ifndef NDEBUG
void SlotObject::CheckLeft(const BlockObject& piece) const {
  const Layer layer = piece.info->Layer();
  if (layer == Layer::Block && Blocks[layer] != &piece && (Blocks[layer] || isOffered)) return;
  fmt::print(stderr, "the cell at {}x{} is taken to have let a piece go, which asking it again would change\n", index.x,
             index.y);
  std::abort();
}
#endif

void SlotObject::RegisterDropTargets() {
  if (isOffered) {
#ifndef NDEBUG
    // Offering again would change nothing: each of them still holds the offer.
    for (const Direction way : info->GetDropTargetPos())
      if (const SlotObject* upper = connectedSlots[way];
          upper && std::ranges::find(upper->dropTargets, this) == upper->dropTargets.end()) {
        fmt::print(stderr, "the cell at {}x{} takes its offer of room as standing, which {}x{} no longer holds\n",
                   index.x, index.y, upper->index.x, upper->index.y);
        std::abort();
      }
#endif
    return;
  }
  // Which of them lies straight above follows from the way to it: a crush empties hundreds of cells in a frame, and
  // reading where each cell above them stands would read another line of it.
  for (const Direction way : DropWays())
    if (SlotObject* upper = connectedSlots[way]) upper->AddDropTarget(this, way == Direction::Up);
  isOffered = true;
}

void SlotObject::CheckoutDropTargets() {
  isOffered = false;
  for (const Direction way : DropWays())
    if (SlotObject* upper = connectedSlots[way]) upper->RemoveDropTarget(this);
}

void SlotObject::NoteGapsBeside() {
  isGapAbove = IsGap(connectedSlots[Direction::Up]);
  isGapBelow = IsGap(connectedSlots[Direction::Down]);
}

bool SlotObject::IsGapAbove() const { return KeptGap(*this, isGapAbove, Direction::Up); }

bool SlotObject::IsGapBelow() const { return KeptGap(*this, isGapBelow, Direction::Down); }

std::span<const Direction> SlotObject::DropWays() const {
#ifndef NDEBUG
  if (const std::span<const Direction> told = info->GetDropTargetPos();
      told.data() != dropWays.data() || told.size() != dropWays.size()) {
    fmt::print(stderr, "the cell at {}x{} offers room where its rules no longer say\n", index.x, index.y);
    std::abort();
  }
#endif
  return dropWays;
}

void SlotObject::DropTargets::Add(SlotObject* cell, bool isStraight) {
  if (count == cells.size()) {
    // Only the cells below a cell offer it room, and each offers once.
    fmt::print(stderr, "a cell is offered room by more than the three cells below it\n");
    std::abort();
  }
  if (isStraight) {
    std::move_backward(cells.begin(), cells.begin() + count, cells.begin() + count + 1);
    cells[0] = cell;
  } else {
    cells[count] = cell;
  }
  ++count;
}

bool SlotObject::DropTargets::Remove(const SlotObject* cell) {
  // A cell offers itself once at most.
  const auto found = std::ranges::find(cells.begin(), cells.begin() + count, cell);
  if (found == cells.begin() + count) return false;
  std::move(found + 1, cells.begin() + count, found);
  --count;
  return true;
}

void SlotObject::AddDropTarget(SlotObject* cell, bool isStraight) {
#ifndef NDEBUG
  if (isStraight != (cell->index.x == index.x)) {
    fmt::print(stderr, "the cell at {}x{} is offered room by {}x{} as {}\n", index.x, index.y, cell->index.x,
               cell->index.y, isStraight ? "straight below it" : "across a corner");
    std::abort();
  }
#endif
  if (dropTargets.Contains(cell)) return;
  NoteWork(kRoomOffered);
  dropTargets.Add(cell, isStraight);
}

void SlotObject::RemoveDropTarget(SlotObject* cell) {
  if (!dropTargets.Remove(cell)) return;
  // Without room the wait ends, which the drop pass must see even if the cell was idle.
  if (dropTargets.empty()) NoteWork(kRoomOffered);
}

bool SlotObject::IsDropWaitOver() const {
  return waitDropStartTime < 0 || Time::Now() - waitDropStartTime >= Global::DropDelay;
}

SlotObject* SlotObject::FindDropSlot() const {
  if (dropTargets.empty() || IsLocked() || !Blocks[Layer::Block]) return nullptr;
  // Whether the pieces here fall, and whether one is large, is read only once there is room that they might take:
  // while a hole fills, most cells beside it are offered room across a corner that a piece from straight above will
  // take, and their own pieces and rules need not be read to tell.
  std::optional<bool> falling;
  std::optional<bool> large;
  const auto falls = [&] {
    if (!falling) falling = LetsPiecesFall(*this);
    return *falling;
  };
  const auto isLarge = [&] {
    if (!large) large = IsContainsMultiBlock();
    return *large;
  };

  if (IsGapBelow()) {
    if (!falls()) return nullptr;
    if (!isLarge()) {
      const SlotObject* lower = connectedSlots[Direction::Down];
      SlotObject* beyond = static_cast<Slot_Transparent&>(*lower->info).NotTransparentSlot();
      return beyond && beyond->IsAcceptable(Blocks) ? beyond : nullptr;
    }
  }

  for (SlotObject* target : dropTargets) {
    const bool isStraight = target->index.x == index.x;
    // A cell across a corner takes a piece only where none comes straight down into it.
    if (!isStraight && (target->IsMoveableFromUpper() || target->IsMoveableFromGenerator() || isLarge())) continue;
    if (!falls()) return nullptr;
    if (!target->IsAcceptable(Blocks)) continue;
    // Without a large piece there is no width to find room for.
    if (!isStraight || !isLarge() || IsAllMultiBlockDropable(target->index)) return target;
  }
  return nullptr;
}

bool SlotObject::IsAcceptable(const BlockStack& stack) const {
  return !IsLocked() && !stack.Find([this](const BlockObject& piece) {
    if (piece.info->IsAttactedAtSlot()) return false;
    return piece.info->IsChildBlock() || !info->CanAttachBlock(piece) || Blocks[piece.info->Layer()];
  });
}

bool SlotObject::IsAllMultiBlockDropable(Vec2i pos) const {
  return !Blocks.Find([pos](const BlockObject& piece) {
    if (piece.info->ShapeCount() < 2) return false;
    return std::ranges::any_of(piece.info->InitialShape(), [&](Vec2i offset) {
      const SlotObject* landing = BoardManager::Instance().GetSlot({pos.x + offset.x, pos.y});
      return !landing || landing->IsLocked() || landing->Blocks[piece.info->Layer()];
    });
  });
}

bool SlotObject::IsMoveableFromGenerator() const {
  const SlotObject* cell = closestGenerator ? closestGenerator->slot.Get() : nullptr;
  while (cell && cell != this && LetsPiecesFall(*cell)) cell = cell->connectedSlots[Direction::Down];
  return cell == this;
}

bool SlotObject::IsMoveableFromUpper() const {
  const SlotObject* cell = connectedSlots[Direction::Up];
  for (; cell && LetsPiecesFall(*cell); cell = cell->connectedSlots[Direction::Up])
    if (cell->Blocks[Layer::Block]) return true;
  return false;
}

bool SlotObject::CanFindDropRoot() const {
  OrderedSet<const SlotObject*> visited;
  return ReachesSpawner(*this, visited);
}

}  // namespace Pebblegrid
