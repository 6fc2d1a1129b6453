#include "Ferrow/lobby/widgets/MissionIcon.h"

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"

Sprite MissionIcon(const Pebblegrid::Block& piece) {
  const Pebblegrid::ResourceObject* view = Pebblegrid::ObjectContainer::Shipped().FindResource(piece);
  return view ? piece.GetMissionIcon(*view) : Sprite();
}
