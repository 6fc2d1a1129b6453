/*
 * Clears the slime at any crush, asks for a match of the piece beneath it, and undoes the joins of
 * neighbouring slime when it hides.
 */
#include "Pebblegrid_InGame/obstacles/overlays/Overlay_Slime.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/overlays/Uncover.h"

namespace Pebblegrid {

REGISTER_BLOCK(Overlay_Slime);

Overlay_Slime::Overlay_Slime() : PatchObstacle({.id = "V1", .layer = Layer::Overlay, .touchSound = "ob_jam_touch"}) {}

bool Overlay_Slime::IsDropable() const {
  if (!Cell()) return false;
  // The first layer that holds a piece decides alone; with nothing beneath, the answer is no.
  for (const Pebblegrid::Layer lower : {Layer::Equip, Layer::Block, Layer::Floor})
    if (const BlockObject* piece = Cell()->Blocks[lower]) return piece->info->IsDropable();
  return false;
}

Routine Overlay_Slime::Crush(CrushInfo info) {
  MatchUncovered(Cell());
  Audio::PlaySound("ob_honey_jam");
  ShowEffect("Crush");
  Vibrate(info);
  BreakNow(std::move(info));
  co_return;
}

void Overlay_Slime::OnHide(const CrushInfo& info) {
  PatchObstacle::OnHide(info);
  // The slime to the left loses its right join and the one below its upper join. All three lose
  // the upper right corner, which lies where their square of four cells meets.
  for (const Direction side : {Direction::Left, Direction::Down, Direction::DownLeft}) {
    const Block* slime = Neighbour(side);
    if (!slime) continue;
    Animator& animator = *slime->View()->Animator();
    if (side == Direction::Left) SetOverlapRight(animator, false);
    if (side == Direction::Down) SetOverlapUp(animator, false);
    SetOverlapUpRight(animator, false);
  }
}

}  // namespace Pebblegrid
