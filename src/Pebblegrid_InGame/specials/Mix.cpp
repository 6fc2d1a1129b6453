/*
 * Runs the steps that combinations share. Initialize stores the swap and starts the derived
 * class's routine on the board manager; that routine awaits Open, which locks both cells and
 * slides the pieces together, then calls DeletePieces and launches its effect. The lock outlives
 * Open, so the routine has to end with SetStateTransform(false), as FireLines does.
 */
#include "Pebblegrid_InGame/specials/Mix.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr std::array kPlusOrder{Direction::Left, Direction::Up, Direction::Right, Direction::Down};
/// How long the pieces that a plus has crushed keep their cells.
constexpr float kPlusDespawnSeconds = 0.2f;
/// How long the two cells stay locked behind the rockets.
constexpr float kLinesSeconds = 0.5f;

}  // namespace

void Mix::Initialize(SlotObject* pivot, const SwapInfoPtr& swap, float delay) {
  slot = pivot;
  swapInfo = std::make_shared<SwapInfo>(*swap);
  swapInfo->mixType = nullptr;
  createDelay = delay;
  // Comes last because the routine reads the slot, the swap and the delay set above.
  BoardManager::Instance().StartRoutine(ActivateCoroutine());
}

Routine Mix::Open() {
  // Locking before the delay keeps both cells held while the combination waits its turn.
  SetStateTransform(true);
  if (createDelay > 0) co_await Seconds(createDelay);
  CarryFloor(*swapInfo->slotA, *swapInfo->slotB);
  co_await SwapAnimationCoroutine();
}

Routine Mix::SwapAnimationCoroutine() {
  for (const SlotObject* cell : {swapInfo->slotA.Get(), swapInfo->slotB.Get()}) {
    for (BlockObject* piece : cell->Blocks.NonAttached()) {
      piece->info->MixAnimation(*swapInfo);
      piece->SetState(BlockState::Transform);
      // Pieces of the second cell animate but stay put, being at the slide's destination already.
      if (cell == swapInfo->slotB) continue;
      Tweens::Move(piece->GetNode(), swapInfo->slotB->GetNode().Position(), Global::SwapDuration).Ease(Ease::InBack);
    }
  }
  co_await Seconds(Global::SwapDuration);
}

void Mix::SetStateTransform(bool isTransform) {
  const auto state = isTransform ? SlotObject::SlotState::Transform : SlotObject::SlotState::Normal;
  swapInfo->slotA->SetState(state, true);
  swapInfo->slotB->SetState(state, true);
}

void Mix::DeletePieces() {
  for (const SlotObject* cell : {swapInfo->slotA.Get(), swapInfo->slotB.Get()})
    if (BlockObject* piece = cell->Blocks[Layer::Block]) piece->Delete(true);

  // Whatever rode along on them would otherwise stay in the hands of the swap for ever.
  for (const auto* riders : {&swapInfo->blocksA, &swapInfo->blocksB}) {
    // An entry may be null. The tween is killed before the position is reset, or it would go on
    // moving the rider.
    for (BlockObject* rider : *riders) {
      if (!rider) continue;
      Tweens::Kill(rider->GetNode());
      rider->GetNode().SetLocalPosition(Vec3(0));
      rider->SetState(BlockState::Normal);
    }
  }
}

// Reads the cell as it is now, so ask before DeletePieces.
bool Mix::IsPieceA(std::string_view id) const { return KeyAt(*swapInfo->slotA).id == id; }

BlockKey Mix::KeyAt(const SlotObject& cell) {
  const BlockObject* piece = cell.Blocks[Layer::Block];
  return piece ? BlockKey(*piece->info) : BlockKey();
}

void Mix::CarryFloor(const SlotObject& from, SlotObject& to) {
  to.info->SpreadNow({.spreadBlock = from.AnySpreadBlock(), .nearCrush = true}, false);
}

void Mix::CrushPlus(BlockPtr source, BlockPtr floor) const {
  const CrushInfo info{.block = std::move(source),
                       .spreadBlock = std::move(floor),
                       .despawnDelay = kPlusDespawnSeconds,
                       .specialCrush = true};
  // The pivot goes first, then the sides in kPlusOrder. A missing neighbour is skipped: a pivot in
  // a corner crushes three cells, not five.
  slot->info->OnCrush(info);
  for (const Direction side : kPlusOrder)
    if (const SlotObject* neighbour = slot->connectedSlots[side]) neighbour->info->OnCrush(info);
  BoardManager::Instance().CreateEffect(slot->index, "2x2");
}

Routine Mix::FireLines(Activates key) {
  co_await Open();
  DeletePieces();
  BoardManager::Instance().CreateActivate(slot->index, key);
  Haptics::Play(HapticPreset::Activate);
  // A fixed wait: the cells unlock after it whether or not the activation has finished.
  co_await Seconds(kLinesSeconds);
  SetStateTransform(false);
}

}  // namespace Pebblegrid
