#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/board/BlockState.h"
#include "Pebblegrid_InGame/board/CrushIds.h"
#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/board/Layer.h"
#include "Platform/core/Routine.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

class BlockObject;
class ResourceObject;
class SlotObject;
struct BlockField;
struct BlockKind;
struct Mission;
struct SwapInfo;

/// The rules of one piece: what it is, how many hits it takes, how it behaves, and how it leaves the board. Its place,
/// motion and view belong to its `BlockObject`. A piece that has none stands for its kind, in a goal or a palette.
///
/// To add a kind, derive from this, list what a designer may edit with `DESCRIBE_DERIVED`, write `REGISTER_BLOCK` in
/// its source file, and give it the view `content/templates/blocks/<class name>.json`.
class Block : public std::enable_shared_from_this<Block> {
public:
  /// Pieces that will be created during the level, whose views are made ahead. An empty id means none.
  struct AdvanceInfo {
    BlockKey key;
    int count = 0;
  };

  Block() = default;
  /// A copy has the settings of the original and is not on the board.
  Block(const Block& original) : std::enable_shared_from_this<Block>(), level(original.level) {}
  Block& operator=(const Block&) = delete;
  virtual ~Block() = default;

  // Identity

  virtual std::string BlockID() const = 0;
  /// The settings as text; `Initialize` must make the same piece from it.
  virtual std::string Parameter() const { return {}; }
  /// Whether a level may hold this text. It is asked of a fresh piece before a board is built; draw no random number.
  virtual bool IsValidParameter([[maybe_unused]] const std::string& parameter) const { return true; }
  virtual Pebblegrid::Layer Layer() const = 0;
  /// A new piece with the same settings, not on the board.
  virtual BlockPtr Clone() const = 0;
  virtual bool IsEqualBlock(const Block* other) const;
  virtual bool IsEqualBlock(const BlockKey& key) const { return key.id == BlockID(); }
  bool IsEqualBlock(const BlockPtr& other) const { return IsEqualBlock(other.get()); }
  const BlockKind& Kind() const;
  /// Without the namespace, as in "Block_Normal".
  const std::string& ClassName() const;

  // Behaviour

  /// An ordinary playing piece: a coloured one or a special.
  virtual bool IsCommonBlock() const { return false; }
  /// A further cell of a larger piece.
  virtual bool IsChildBlock() const { return false; }
  /// Fixed to its cell: it stays when the rest of the stack falls or is swapped.
  virtual bool IsAttactedAtSlot() const { return false; }
  /// As the top piece, whether its cell takes part in matches and targeting.
  virtual bool IsSearchable() const { return true; }
  virtual bool IsDropable() const { return true; }
  virtual bool IsSwapable() const { return true; }
  virtual bool IsConvertable() const { return true; }
  virtual bool IsCrushOnUserInput() const { return false; }
  /// A floor that crushes carry into other cells.
  virtual bool IsSpread() const { return false; }
  /// Whether one action hits it only once, however many of its cells the action reaches.
  virtual bool IsIdCrush() const { return true; }
  /// No floor spreads into its cell, and during play nothing is placed beneath it.
  virtual bool IsUnCrushable() const { return false; }
  virtual bool IsMergeAnimationPlayable() const { return true; }
  virtual bool IsHaveCrushAnimation() const { return false; }
  /// Whether a match beside it can do anything to it: by default, whether the kind overrides `OnNearCrush`.
  virtual bool ReactsToNearCrush() const;

  // Shape

  /// The cells that it covers, as offsets from its own, which comes first.
  virtual std::vector<Vec2i> InitialShape() const { return {{0, 0}}; }
  int ShapeCount() const { return shapeCount != 0 ? shapeCount : CountShape(); }
  /// The pieces that stand for it in its other cells, in the order of its shape.
  std::vector<Lease<BlockObject>>& ChildList() { return childList; }
  const std::vector<Lease<BlockObject>>& ChildList() const { return childList; }

  // Goals and targeting

  virtual std::string CollectKey() const { return BlockID(); }
  virtual int GetMissionWeight() const { return level; }
  /// Whether a goal's cost is counted from the pieces on the board rather than from the number still needed.
  virtual bool IsCountMissionByBoard() const { return true; }
  /// Whether its destruction counts as one collect.
  virtual bool CanCollect() const { return true; }
  /// Whether a collect flies to the goal panel.
  virtual bool IsCollectAnimationPlayable() const { return false; }
  virtual bool IsEqualBlockInMissionInfo(const Block* other) const { return IsEqualBlock(other); }
  virtual bool IsEqualBlockInMissionInfo(const BlockKey& key) const { return IsEqualBlock(key); }
  bool IsEqualBlockInMissionInfo(const BlockPtr& other) const { return IsEqualBlockInMissionInfo(other.get()); }
  /// The collect key of another goal that must be met before this one counts as met.
  virtual std::string RelatedCollectBlockID() const { return {}; }
  virtual Sprite GetMissionIcon(const ResourceObject& view) const;
  virtual Sprite GetCollectIcon(const ResourceObject& view) const { return GetMissionIcon(view); }
  virtual Template GetCollectEffect([[maybe_unused]] const ResourceObject& view) const { return {}; }
  /// Asked of each piece that a level places, and of each goal's piece.
  virtual AdvanceInfo GenerateAdvanceBlockIdInfo() const { return {}; }
  virtual AdvanceInfo GenerateAdvanceBlockIdInfo([[maybe_unused]] const Mission& mission) const { return {}; }
  /// Whether as many effects may aim at it as it has hit points, rather than as its goal still needs.
  virtual bool IsTargetCountByLevel() const { return true; }
  virtual void AddTargetWeight(BlockObject& target);
  /// Whether `AddTargetWeight(BlockObject&)` adds to anything but the piece it is given, that piece's own cell and the
  /// cell's other pieces. The weights are rebuilt cell by cell, and such a kind is asked after all of them.
  virtual bool WeighsOtherCells() const { return false; }
  virtual void AddTargetWeight([[maybe_unused]] const Mission& mission) {}
  /// Whether `AddTargetWeight(const Mission&)` adds anything.
  virtual bool WeighsForGoal() const { return false; }

  // The level editor

  virtual int MaptoolOrder() const { return 0; }
  virtual bool IsHideFromMapTool() const { return false; }
  virtual bool IsLevelHideFromMapTool() const { return false; }
  virtual bool IsHideFromMissionRegister() const { return false; }
  /// Whether the editor can work out the size of a goal for this kind. That is the tracking count alone, or the number
  /// of pieces in the level, multiplied by it or not.
  virtual bool IsMapToolAutoTrackable() const { return true; }
  virtual int GetMapToolAutoTrackingCount() const { return 1; }
  virtual bool IsMapToolAutoTrackingCountMultiply() const { return true; }
  virtual bool IsMapToolAutoTrackingOnlyCountLogic() const { return false; }
  virtual Sprite GetMaptoolIcon(const ResourceObject& view) const;
  /// The described fields, for reading and writing through BlockField.h. Each keeps this piece alive.
  std::vector<BlockField> EditableFields();

  // Life

  /// Runs twice: without an object when the piece is made, and with its object and its own `Parameter()` when it is
  /// placed. Both runs must leave the same settings.
  virtual void Initialize(BlockObject* object, const std::string& parameter);
  /// It has just been put into its cell.
  virtual void OnEnable();
  /// Shows its state in its view. Once a whole level is placed it runs again, for kinds that join their neighbours.
  virtual void SetShape([[maybe_unused]] ResourceObject& view, [[maybe_unused]] Vec2i pos) {}
  virtual void OnStateChange([[maybe_unused]] BlockState state) {}
  /// A tap that did not fire anything.
  virtual void OnInteract();
  /// It is about to give its object back. This does not run when a whole board is replaced.
  virtual void OnDespawn() {}
  /// The board lists the piece, after `OnEnable` and `SetShape`, and stops listing it. Unlike `OnDespawn`, leaving also
  /// happens when the board is replaced or its scene ends, so reach the managers through `Find` there.
  virtual void OnJoinBoard() {}
  virtual void OnLeaveBoard() {}

  // Hits

  /// Where every direct hit arrives. It waits out the delay and starts `Crush` if the piece can still be hit.
  virtual Routine OnCrush(CrushInfo info);
  /// Whether `OnCrush` does nothing at all, delay or none, so that a hit need not start it: a colour special's bombs
  /// hit thousands of painted cells whose pieces are gone already, and paint takes no hit.
  virtual bool IgnoresHits() const { return false; }
  /// Delivers a hit as `OnCrush` would under a routine of `runner`'s. A hit without a delay on a kind that keeps the
  /// usual `OnCrush` is taken on the spot instead, since a blast hits hundreds of pieces in one frame.
  void TakeHit(const CrushInfo& info, Component& runner);
  /// Whether `OnCrush` does no more than wait out the delay and `CrushIfHittable`, as with every kind that keeps it.
  bool HasPlainCrush() const;
  /// The part of `OnCrush` after the delay. The request is copied only for a piece that it crushes: a blast asks
  /// hundreds of pieces in a frame, many of them already on their way out.
  void CrushIfHittable(const CrushInfo& info);
  void CrushIfHittable(CrushInfo&& info);
  /// Starts `Crush` on the piece's object, as `StartRoutine` would. A kind that keeps `Block`'s crush has its steps run
  /// in their turns by a list of the crushes that routines of their own would have run side by side: a blast crushes
  /// hundreds of pieces in one frame, and a routine for each costs its making, its every wait and its end.
  void StartCrush(CrushInfo info);
  /// A side neighbour was crushed or merged.
  virtual void OnNearCrush([[maybe_unused]] CrushInfo info) {}
  /// The piece on the layer above was.
  virtual void OnParentCrush([[maybe_unused]] CrushInfo info) {}
  virtual void OnParentMerge([[maybe_unused]] CrushInfo info) {}
  /// Removes the piece, whatever its hit points. A kind that takes several hits overrides it and ends in this one.
  virtual Routine Crush(CrushInfo info);
  /// What `Crush` would do, done here and now by a kind whose crush of this request has nothing to wait for; false
  /// leaves it to `Crush`. A colour special sets off hundreds of specials in one frame, and a routine for each would
  /// cost its making and its end only to run straight through.
  virtual bool CrushAtOnce([[maybe_unused]] const CrushInfo& info) { return false; }
  /// Takes hit points from the piece and the same power from the request.
  virtual void ReduceHp(CrushInfo& info);
  virtual void OnDamaged(const CrushInfo& info, int power);
  /// Awaited by `Crush`, whose request outlives it; an override reads the request only before its first wait.
  virtual Routine CrushAnimationCoroutine(const CrushInfo& info);
  /// The crush animation as one step: starts it and gives how long `Crush` then waits, or a negative time for a kind
  /// whose animation needs the whole routine. Hundreds of pieces of a blast start theirs in one frame, and a routine
  /// of their own for each, nested in the crush, would cost its making and its two transfers only to wait.
  virtual float BeginCrushAnimation(const CrushInfo&) { return -1; }
  virtual void OnHide(const CrushInfo& info);
  /// Reports one collect, by the crush that took it or, where there is none, at once. Every piece of a blast reports,
  /// so the crush is not copied on the way.
  virtual void InvokeCrushEvent(const CrushInfo* crush);
  /// Hands the power that is left to the next piece of the cell.
  virtual void OverCrush(const CrushInfo& info);
  /// Starts `Merge`, which absorbs the piece into a new special, if it is at rest.
  virtual void OnMerge(CrushInfo info);
  virtual Routine Merge(CrushInfo info);
  /// It and another special are about to combine.
  virtual void MixAnimation([[maybe_unused]] const SwapInfo& swapInfo) {}

  bool IsIdCrushable(const CrushInfo& info) const { return !lastCrushIdList.contains(info.id); }
  /// Passes the request to the side neighbours, if it is a near crush.
  void NearCrush(const CrushInfo& info);
  /// Whether it is still drawn high above the cell that it belongs to.
  bool IsFarFromSlotWithGraphic() const;

  /// Its cell and its view, or null while it is not on the board.
  SlotObject* Cell() const;
  ResourceObject* View() const;

  /// Empty before the piece is placed and once it is gone, so nothing done late reaches the object's next piece.
  Lease<BlockObject> obj;
  /// Hit points. A piece at 0 is not hit again.
  int level = 1;

  DESCRIBE(Block, level)

private:
  // Beside the hit points, in the piece's first cache line: a blast asks every piece of its area for its shape and its
  // hit points, and hundreds of blasts ask again about pieces that are already on their way out.
  mutable int shapeCount = 0;
  /// Looked up on first use: the table is searched by id.
  mutable const BlockKind* kind = nullptr;

protected:
  void AddChildren();

  /// The actions that have hit it.
  CrushIds lastCrushIdList;

private:
  /// Whether `CrushIfHittable` starts `Crush`; notes the request's id if so.
  bool TakesCrush(const CrushInfo& info);
  /// Whether the kind keeps `Block`'s `Crush` and `CrushAnimationCoroutine`, so that `StartCrush` may list the crush.
  bool HasPlainCrushSteps() const;
  void Collect(const CrushInfo* crush);
  /// Null for a kind that is not registered.
  const BlockKind* FindKind() const;

  int CountShape() const;

  std::vector<Lease<BlockObject>> childList;
};

}  // namespace Pebblegrid
