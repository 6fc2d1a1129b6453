#pragma once

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/CellPointer.h"
#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Pebblegrid_InGame/specials/TargetWeight.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Tween.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {

class ITargetUser;

/// A piece's presence on the board: its cell, its state, its view and its fall. It is a child of its cell and comes
/// from the pool, so keep a `Lease` of it across frames.
class BlockObject : public Component {
public:
  using BlockState = Pebblegrid::BlockState;

  /// Its leases are checked thousands of times in a frame: they count its own uses, not its node's.
  BlockObject() { KeepOwnLeaseCount(); }

  BlockState State() const { return state; }
  /// Does nothing on a piece that is not in play.
  void SetState(BlockState value, bool isEventInvoke = true);
  /// On and not yet given back to the pool. A piece that leaves stays on, with nothing of it drawn or running, until
  /// the pool parks it a few frames later: ask this, not whether its node is on, whether it is still on the board.
  bool IsInPlay() const { return !isGivenBack && GetNode().IsActiveInHierarchy(); }
  /// For the pool's return of a piece that leaves, just before it.
  void NoteGivenBack() { isGivenBack = true; }
  /// Whether its cell has let it go from its main layer since it last came in (`SlotObject::RemoveBlock`); `slot` still
  /// names that cell until the piece goes back to the pool.
  bool HasLeftCell() const { return hasLeftCell; }
  void NoteLeftCell(bool value) { hasLeftCell = value; }

  /// Removes the piece at once, with its other cells, and counts it for the goals if asked.
  void Delete(bool isActivateCollect);
  /// The end of every piece: it leaves the board, and this object and its view go back to the pool.
  void OnDespawn();
  /// Stops drawing the view and anything else attached, and stops their routines (`ObjectGenerator::Veil`).
  void Hide();

  /// Whether it is above its cell, and so has some way to fall.
  bool IsFarFromSlot() const;
  /// One step of a fall.
  void DropPosition();
  /// Where it is drawn, in cells from the board's first cell.
  Vec2 GetRelativePositionByMap() const;
  /// Whether a piece that has landed should look for a match now, rather than leave that to the one coming down on it.
  bool IsMatchableWhenEndDrop(bool isUpBlockCheckOn) const;
  /// One frame of falling or landing. The board calls it, so that the order does not depend on the pool's history.
  void UpdateFall();

  /// Notes which of the states that the engine plays the view has.
  void FindAnimationHash();
  /// Plays one of those states; returns false when the view lacks it.
  bool PlayAnimation(std::string_view name);

  /// The view is tugged by `strength` times `direction` and springs back.
  void ShowPullMovementAnimation(Vec3 direction, float duration, float strength);
  /// The view leans into a swap that is refused.
  void ShowNonSwapAbleAnimation(Vec3 direction, float duration, float strength);
  void StopNonSwapAbleAnimation();
  /// The view moves by `direction` and back three times, `delay` seconds each way.
  void ShowHintMovementAnimation(Vec3 direction, float delay);
  void StopHintMovementAnimation();
  void ShowHintGlowAnimation();
  void StopHintGlowAnimation();

private:
  // What the falls, the crushes and a piece's leaving read of it comes first, beside `Component`'s own fields: a blast
  // or a refill reads it for thousands of pieces a frame, cold each time, and these fields spread over the object
  // cost a line or two more of each. The state shares 16 bytes with the rules' pointer, and so its line wherever the
  // object lies: a hit asks both of every piece in a blast's area.
  BlockState state = BlockState::Normal;
  /// Every change of `state` goes through `PutState`, which keeps the board's count of falling pieces.
  void PutState(BlockState value);
  bool isDespawned = false;
  /// From its return to the pool until it is switched on again (`IsInPlay`).
  bool isGivenBack = false;
  bool hasLeftCell = false;

public:
  /// One bit for each of the states that the engine plays, in `FindAnimationHash`'s order: set where the view has it.
  std::uint8_t engineStates = 0;
  BlockPtr info;
  CellPointer<SlotObject> slot;
  /// The poses of a fall, numbered as the engine's states are in `engineStates`.
  enum class FallPose : std::uint8_t { Dropping = 0, DropEnd = 1 };
  Lease<ResourceObject> resourceObject;
  /// Whether the board counts it among the plain pieces.
  bool isListedPlain = false;
  /// Whether the board's lists hold it, so that its falls are counted there (`BoardManager::HasFallingPiece`).
  bool isListed = false;
  /// Which of the board's lists it is in, by its place among them, so that leaving need not name the piece's id, and
  /// its place in that list. Small, to fit beside what leaving writes; a place that does not fit, or is not where the
  /// piece is listed, is found the long way.
  std::uint16_t listedUnder = 0;
  std::uint32_t listedAt = 0;
  /// The count of the board's late passes when it last left the board's lists, noted beside what leaving writes: taken
  /// up again before the next pass, it keeps the piece that it carried alive until that pass
  /// (`BoardManager::departed`).
  std::uint64_t leftAtRelease = UINT64_MAX;

private:
  /// The view and its animator, kept from the piece's making for the poses of its falls, and the animator's count of
  /// states entered when it last showed the falling pose: while that count has not moved, it shows the pose still.
  const ResourceObject* fallingPoseView = nullptr;
  Animator* fallingPoseAnimator = nullptr;
  int fallingPoseEntries = 0;

public:
  /// Board units a second.
  float dropSpeed = 0;
  /// The direction of the last step of its fall.
  Vec3 moveVector{0};
  TargetWeight targetWeight;
  /// The effects that are aiming at it. Each takes itself off before it goes.
  OrderedSet<ITargetUser*> targetUserList;

private:
  void OnEnable() override;

  void Land();
  void Fall();
  Vec3 GetDropMoveVector() const;
  void PassOn();
  /// Like `PlayAnimation` for the two poses of a fall, but a new special's entrance is left to finish.
  bool PlayFallAnimation(FallPose pose);
  void StopViewTween(Tween& tween);
#ifndef NDEBUG
  /// Stops the program when the view does not show the falling pose that the piece takes it to show.
  void CheckFallingPose() const;
#endif

  Tween hintAnimation;
  Tween pullAnimation;
};

}  // namespace Pebblegrid
