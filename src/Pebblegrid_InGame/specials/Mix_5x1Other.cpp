#include "Pebblegrid_InGame/specials/Mix_5x1Other.h"

#include "Pebblegrid_InGame/specials/BlockConverter.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"
#include "Pebblegrid_InGame/specials/Launch.h"

namespace Pebblegrid {

Routine Mix_5x1Other::ActivateCoroutine() {
  co_await Open();
  const BlockKey key = GetNonWildBlock();
  DeletePieces();
  // The special stays on show, out of reach of every hit, and goes off last.
  const Lease<BlockObject> copy = BoardManager::Instance().CreateBlock(swapInfo->slotB->index, key);
  if (copy) copy->SetState(BlockState::Transform);

  CrushInfo info{.block = std::make_shared<Block_5x1>(),
                 .spreadBlock = swapInfo->slotA->AnySpreadBlock(),
                 .nearCrush = true,
                 .userCrush = true};
  // A bomb blasts with the id in its parameter, so all the blasts together hit a piece once.
  info.parameter = std::to_string(info.id);
  const Lease<BlockConverter> converter = Launch<BlockConverter>(slot->index, Activates::Special_5x1, key.ToString());
  if (converter) converter->originCrushId = info.id;
  co_await While([converter] { return converter && !converter->isEnd; });

  SetStateTransform(false);
  if (!copy) co_return;
  copy->SetState(BlockState::Normal);
  copy->StartRoutine(copy->info->OnCrush(info));
}

bool Mix_5x1Other::IsAWildBlock() const { return IsPieceA(Block_5x1::kId); }

BlockKey Mix_5x1Other::GetNonWildBlock() const { return KeyAt(IsAWildBlock() ? *swapInfo->slotB : *swapInfo->slotA); }

}  // namespace Pebblegrid
