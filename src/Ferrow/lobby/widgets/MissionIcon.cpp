/*
 * Finds the piece's view among the in-game resources and lets the piece choose its goal icon from
 * it.
 */
#include "Ferrow/lobby/widgets/MissionIcon.h"

#include "Ferrow/lobby/MNRes.h"
#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"

Sprite MissionIcon(const Pebblegrid::Block& piece) {
  const Pebblegrid::ResourceObject* view = MNRes::Instance().IngameResource().FindResource(piece);
  return view ? piece.GetMissionIcon(*view) : Sprite();
}
