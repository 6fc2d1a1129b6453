/*
 * Crushes a plus around the pivot and launches one missile whose kind depends on the other piece
 * of the swap.
 */
#include "Pebblegrid_InGame/specials/Mix_2x2Other.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Pebblegrid_InGame/specials/Block_3x3.h"
#include "Pebblegrid_InGame/specials/Block_4x1.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

// A bomb is tested first, and whatever is neither bomb nor rocket gives the plain missile. A
// rocket with parameter "H" gives the H kind, any other parameter the V kind.
Activates MissileCarrying(const BlockKey& load) {
  if (load.id == Block_3x3::kId) return Activates::Special_2x2_3x3;
  if (load.id != Block_4x1::kId) return Activates::Special_2x2;
  return load.parameter == "H" ? Activates::Special_2x2_4x1H : Activates::Special_2x2_4x1V;
}

}  // namespace

Routine Mix_2x2Other::ActivateCoroutine() {
  co_await Open();
  // The load is read from the cells, so this has to come before DeletePieces.
  const Activates missile = MissileCarrying(GetNon2x2Block());
  DeletePieces();
  const BlockPtr floor = slot->AnySpreadBlock();
  CrushPlus(std::make_shared<Block_2x2>(), floor);
  Haptics::Play(HapticPreset::MediumImpact);
  BoardManager::Instance().CreateActivate(slot->index, missile, "N", 0, Activate::SpreadKeyOf(floor));
  SetStateTransform(false);
}

bool Mix_2x2Other::IsA2x2Block() const { return IsPieceA(Block_2x2::kId); }

// The missile may have been on either side of the swap, so the load is taken from the cell
// opposite it.
BlockKey Mix_2x2Other::GetNon2x2Block() const { return KeyAt(IsA2x2Block() ? *swapInfo->slotB : *swapInfo->slotA); }

}  // namespace Pebblegrid
