#include "Pebblegrid_InGame/board/Slot.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"

namespace Pebblegrid {
namespace {

constexpr int kTopLayer = Global::MaxLayerCount - 1;

/// Moves a piece into a cell, and its further cells along with it.
void MoveShape(BlockObject& piece, SlotObject& target) {
  const Vec2i step = target.index - piece.slot->index;
  target.SetBlock(&piece);
  for (const Lease<BlockObject>& child : piece.info->ChildList())
    if (child)
      if (SlotObject* cell = BoardManager::Instance().GetSlot(child->slot->index + step)) cell->SetBlock(child);
}

/// The loose pieces of a stack from the top down, as far as the first that holds up everything beneath it.
StackPieces Movers(const BlockStack& stack) {
  StackPieces movers;
  for (int layer = kTopLayer; layer >= 0; --layer) {
    BlockObject* piece = stack[layer];
    if (!piece) continue;
    if (!piece->info->IsDropable()) break;
    if (!piece->info->IsAttactedAtSlot()) movers.push_back(piece);
  }
  return movers;
}

}  // namespace

void Slot::Initialize(SlotObject* object) { obj = object; }

const std::string& Slot::ClassName() const { return BlockDataFactory::SlotIDTypeHash().at(SlotID()).className; }

void Slot::OnCrush(const CrushInfo& info, bool forceSpread) { obj->OnCrush(info, forceSpread); }

Routine Slot::Spread(CrushInfo info, bool forceSpread) {
  if (info.effectDelay > 0) co_await Seconds(info.effectDelay);
  SpreadNow(info, forceSpread);
}

void Slot::SpreadNow(const CrushInfo& info, bool forceSpread) {
  if (info.spreadBlock && (forceSpread || obj->IsSpreadable()) && !obj->ExistSpread())
    BoardManager::Instance().CreateBlock(obj->index, info.spreadBlock->Clone());
}

void Slot::OnNearCrush(const CrushInfo& info) {
  if (const BlockObject* top = obj->Blocks.Top(); top && !obj->IsLocked()) top->info->OnNearCrush(info);
}

void Slot::OnClick() {
  InGameManager& game = InGameManager::Instance();
  if (game.state != GameState::Play) return;

  bool hasFired = false;
  for (int layer = 0; layer <= kTopLayer; ++layer) {
    const BlockObject* object = obj->Blocks[layer];
    if (!object || !object->info->IsCrushOnUserInput()) continue;
    const BlockPtr piece = object->info;
    if (piece->Layer() != Layer::Overlay && !obj->IsSearchable()) break;
    // A piece that is being swapped or is going off already would ignore the hit, and the move would be lost.
    if (object->State() == BlockState::Transform) return;
    if (!std::exchange(hasFired, true)) game.InvokeEvent(EventType::Click, {.block = piece, .slot = obj.Get()});
    obj->StartRoutine(piece->OnCrush({.spreadBlock = obj->AnySpreadBlock(), .nearCrush = true, .userCrush = true}));
  }
  if (const BlockObject* top = obj->Blocks.Top(); top && !hasFired) top->info->OnInteract();
}

std::span<const Direction> Slot::GetDropTargetPos() const {
  static constexpr Direction kAbove[] = {Direction::UpLeft, Direction::Up, Direction::UpRight};
  return kAbove;
}

bool Slot::PassToNextSlot(BlockObject* piece) {
  SlotObject* next = obj->FindDropSlot();
  if (!next || !piece->IsInPlay()) return false;
  MoveShape(*piece, *next);
  return true;
}

void Slot::OnDrop(SlotObject& cell) {
#ifndef NDEBUG
  if (obj.Get() != &cell) {
    fmt::print(stderr, "the cell at {}x{} is asked to drop the pieces of another\n", cell.index.x, cell.index.y);
    std::abort();
  }
#endif
  // A cell that is found is unlocked and has room for the stack.
  SlotObject* target = cell.FindDropSlot();
  if (!target || !cell.Blocks[Layer::Block]->info->IsDropable()) return;
  const StackPieces movers = Movers(cell.Blocks);
  for (BlockObject* piece : movers) MoveShape(*piece, *target);
  if (!movers.empty() && cell.generator) cell.generator->dropWaitTime = 0;
}

}  // namespace Pebblegrid
