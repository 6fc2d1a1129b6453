/*
 * Turns hits marked as special into a crush and drops the others; the crush asks for the uncovered
 * piece's match, then breaks the vent.
 */
#include "Pebblegrid_InGame/obstacles/overlays/Overlay_Vent.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/overlays/Uncover.h"

namespace Pebblegrid {

REGISTER_BLOCK(Overlay_Vent);

Overlay_Vent::Overlay_Vent()
    : Obstacle({.id = "V3",
                .layer = Layer::Overlay,
                .mobility = Mobility::Falls,
                .isHitByNeighbours = false,
                .touchSound = "ob_vent_touch"}) {}

void Overlay_Vent::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  // Whatever level the base leaves, the vent starts with 1.
  level = 1;
}

Routine Overlay_Vent::OnCrush(CrushInfo info) {
  if (info.specialCrush) Start(Crush(std::move(info)));
  co_return;
}

Routine Overlay_Vent::Crush(CrushInfo info) {
  MatchUncovered(Cell());
  Audio::PlaySound("ob_vent_break");
  ShowEffect("Crush");
  Vibrate(info);
  // Comes last because it takes over `info`, which `Vibrate` still reads.
  BreakNow(std::move(info));
  co_return;
}

}  // namespace Pebblegrid
