#pragma once

#include "Pebblegrid_InGame/board/Direction.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A floor or overlay whose adjoining cells are drawn as one patch. Each cell draws the joins above it and to its
/// right, as three flags of its animator say; base its view on `obstacles/patch#view`.
class PatchObstacle : public Obstacle {
public:
  bool IsLevelHideFromMapTool() const override { return true; }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  /// The joins are worked out at the end of the frame, when every piece of that frame has been placed.
  void SetShape(ResourceObject& view, Vec2i pos) override;

  /// Whether it has worked out its joins yet.
  bool isShaped = false;

protected:
  using Obstacle::Obstacle;

  /// The piece of its own kind in the next cell that way, or null.
  Block* Neighbour(Direction direction) const;
  /// The same from a cell and layer that the caller has looked up already.
  Block* NeighbourFrom(const SlotObject* cell, Pebblegrid::Layer layer, Direction direction) const;

  static void SetOverlapUp(Animator& animator, bool isJoined);
  static void SetOverlapRight(Animator& animator, bool isJoined);
  static void SetOverlapUpRight(Animator& animator, bool isJoined);

private:
  Routine SetShapeCoroutine(Ref<Animator> animator);
};

}  // namespace Pebblegrid
