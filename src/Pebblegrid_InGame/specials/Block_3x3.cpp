/*
 * Sets off the bomb by starting a Special_3x3 activate on its cell, with the crush's parameter and
 * floor key passed along. Both ways of crushing give the same Explode callback and delay to the
 * inherited helpers, so the blast is defined in one place.
 */
#include "Pebblegrid_InGame/specials/Block_3x3.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

void Explode(Vec2i pos, const CrushInfo& info) {
  Haptics::Play(HapticPreset::MediumImpact);
  BoardManager::Instance().CreateActivate(pos, Activates::Special_3x3, info.parameter, 0,
                                          Activate::SpreadKeyOf(info.spreadBlock));
}

}  // namespace

REGISTER_BLOCK(Block_3x3);

Routine Block_3x3::Crush(CrushInfo info) { return Detonate(std::move(info), Global::Crush3x3ContinuousDelay, Explode); }

bool Block_3x3::CrushAtOnce(const CrushInfo& info) {
  return DetonateAtOnce(info, Global::Crush3x3ContinuousDelay, Explode);
}

}  // namespace Pebblegrid
