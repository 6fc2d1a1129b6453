/*
 * Crushes a plus around the pivot, then launches missiles one after another that carry the floor's
 * key.
 */
#include "Pebblegrid_InGame/specials/Mix_2x22x2.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr int kMissileCount = 3;
constexpr float kMissileGapSeconds = 0.1f;

}  // namespace

Routine Mix_2x22x2::ActivateCoroutine() {
  co_await Open();
  DeletePieces();
  // The first cell's floor wins; without one the second's is used.
  const BlockPtr floor = (swapInfo->slotA->ExistSpread() ? swapInfo->slotA : swapInfo->slotB)->AnySpreadBlock();
  CrushPlus(nullptr, floor);
  for (int missile = 0; missile < kMissileCount; ++missile) {
    BoardManager::Instance().CreateActivate(slot->index, Activates::Special_2x2, "", 0, Activate::SpreadKeyOf(floor));
    Haptics::Play(HapticPreset::MediumImpact);
    // Launches fall at 0, 0.1 and 0.2 seconds, and the cells unlock at 0.3.
    co_await Seconds(kMissileGapSeconds);
  }
  SetStateTransform(false);
}

}  // namespace Pebblegrid
