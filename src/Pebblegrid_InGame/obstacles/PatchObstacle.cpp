#include "Pebblegrid_InGame/obstacles/PatchObstacle.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

void PatchObstacle::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
  isShaped = false;
}

void PatchObstacle::SetShape(ResourceObject& view, Vec2i) {
  const BoardManager* board = BoardManager::Find();
  if (board && board->GetNode().IsActiveInHierarchy()) Start(SetShapeCoroutine(view.Animator()));
}

Routine PatchObstacle::SetShapeCoroutine(Ref<Animator> animator) {
  co_await EndOfFrame();
  isShaped = true;
  // Its cell and layer are looked up once for the three sides: a whole board's patch is shaped at the end of the frame
  // in which paint spreads over it, each cell several times.
  const SlotObject* cell = Cell();
  const Pebblegrid::Layer layer = Layer();
  const bool up = NeighbourFrom(cell, layer, Direction::Up) != nullptr;
  const bool right = NeighbourFrom(cell, layer, Direction::Right) != nullptr;
  // The three flags as one change: a cell that gains both sides and the corner takes its square at once, instead of
  // passing through the joins of one side and of two.
  const bool upRight = up && right && NeighbourFrom(cell, layer, Direction::UpRight);
  // The joins that it set last stand while nothing has changed the animator's parameters since: setting them again
  // changes nothing. Most cells of a spread are asked for their shape several times in its frame, and find the same.
  const int flags = (up ? 1 : 0) | (right ? 2 : 0) | (upRight ? 4 : 0);
  if (animator->IsNoted(flags)) co_return;
  const int changes = animator->ParameterChanges();
  const int set = animator->SetFloats(
      {{"ExistUp", up ? 1.f : 0.f}, {"ExistRight", right ? 1.f : 0.f}, {"ExistUpRight", upRight ? 1.f : 0.f}});
  // Noted only when the call's own changes are all that came: then the values stand as the flags say.
  if (set >= 0 && animator->ParameterChanges() == changes + set) animator->NoteParameters(flags);
}

Block* PatchObstacle::Neighbour(Direction direction) const { return NeighbourFrom(Cell(), Layer(), direction); }

Block* PatchObstacle::NeighbourFrom(const SlotObject* cell, Pebblegrid::Layer layer, Direction direction) const {
  const SlotObject* next = cell ? cell->connectedSlots[direction] : nullptr;
  const BlockObject* piece = next ? next->Blocks[layer] : nullptr;
  return piece && IsEqualBlock(piece->info) ? piece->info.get() : nullptr;
}

void PatchObstacle::SetOverlapUp(Animator& animator, bool isJoined) { animator.SetBool("ExistUp", isJoined); }

void PatchObstacle::SetOverlapRight(Animator& animator, bool isJoined) { animator.SetBool("ExistRight", isJoined); }

void PatchObstacle::SetOverlapUpRight(Animator& animator, bool isJoined) { animator.SetBool("ExistUpRight", isJoined); }

}  // namespace Pebblegrid
