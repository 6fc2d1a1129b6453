#include "Pebblegrid_InGame/obstacles/PourSlime.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/obstacles/overlays/Overlay_Slime.h"

namespace Pebblegrid {

BlockObject* PourSlime(Vec2i pos) {
  BlockObject* poured = BoardManager::Instance().CreateBlock(pos, std::make_shared<Overlay_Slime>());
  if (!poured) return nullptr;
  // Each slime draws the joins to its upper and right neighbours. One that is not shaped yet is about to look anyway.
  for (const Direction side : {Direction::DownLeft, Direction::Left, Direction::Down}) {
    const SlotObject* cell = poured->slot->connectedSlots[side];
    const BlockObject* overlay = cell ? cell->Blocks[Layer::Overlay] : nullptr;
    auto* slime = overlay ? dynamic_cast<Overlay_Slime*>(overlay->info.get()) : nullptr;
    if (slime && slime->isShaped) slime->SetShape(*slime->View(), cell->index);
  }
  return poured;
}

}  // namespace Pebblegrid
