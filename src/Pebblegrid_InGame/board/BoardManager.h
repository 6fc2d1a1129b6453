#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/board/MonoSingleton.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/goals/Mission.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

class Activate;
class Booster;
class Effect;

/// The offsets from `start` to `start + length`, both included.
struct RangeInt {
  int start = 0;
  int length = 0;
};

/// What a blast last read of a cell that is empty or whose one piece covers it alone: the pieces of the board, as
/// `BlockStack::Changes` counts them, have not changed since `readAt`. The bombs of a colour special make hundreds of
/// blasts in one frame, and each cell is in the areas of a dozen of them: read from here, a cell that an earlier blast
/// has already crushed costs a look at its piece's hit points and its handle, and not the lines of the cell, the
/// piece's object and its kind.
struct CellTop {
  static constexpr std::uint64_t kNeverRead = ~std::uint64_t{0};

  std::uint64_t readAt = kNeverRead;
  /// The top piece of any cell, null for an empty one; a piece destroyed in its cell empties it, as the stack's own.
  Ref<BlockObject> piece;
  /// The same piece, as a blast notes it as about to be crushed.
  Lease<BlockObject> noted;
  Block* rules = nullptr;
};

/// A cell of the board without its handle, beside what a blast last read of it.
struct CellInPlace {
  SlotObject* cell = nullptr;
  CellTop top;
};

/// The pieces of one id on the board, in the order they were placed. A piece that leaves leaves an empty entry
/// behind, so that leaving costs the same on a full board as on an empty one; the board's late pass closes the gaps up
/// once they are half of the list, once for a frame in which hundreds leave. Walk it as a list of handles that may be
/// empty.
struct ListedPieces : std::vector<Ref<BlockObject>> {
  /// The entries that pieces have left.
  size_t gaps = 0;

  bool HasAny() const { return size() > gaps; }
};

/// The activations at work, in the order they began. Each remembers its place in the list, so entering and leaving cost
/// the same however many are at work; one that leaves leaves an empty entry behind, and the gaps are closed up once
/// they are half of the list. Walk it as a list of handles that may be empty.
class WorkingActivates {
public:
  /// Returns whether it is new.
  bool insert(Activate* activate);
  /// Returns whether it was there.
  bool erase(Activate* activate);
  void clear();
  bool contains(const Activate* activate) const;
  bool empty() const { return entries.size() == gaps; }
  size_t size() const { return entries.size() - gaps; }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

private:
  /// The entry of a member, or the end.
  std::vector<Ref<Activate>>::const_iterator Find(const Activate* activate) const;

  std::vector<Ref<Activate>> entries;
  size_t gaps = 0;
};

/// The board of the current play. It builds a level's cells and pieces, runs gravity, creates whatever appears on a
/// cell, and answers questions about the board. Positions count from the bottom left.
///
/// Late in every frame the cells pass their resting pieces on, from the top row down; then the pieces fall and land,
/// from the bottom row up; then the spawners run, in the level's order. Replays depend on that order.
class BoardManager : public MonoSingleton<BoardManager> {
public:
  /// Replaces the board. Check the level with `ValidateLevel` first; if the build throws all the same, no board is
  /// left.
  void Initialize(const MapData& data);

  // Creation. Each gives null where there is no cell, and throws for an id or template that is not in the catalogue.

  /// Null, too, for an empty id and for a piece that the cell has no room for. `reduceDropInfo` counts the piece off
  /// the spawn table. A piece may be gone again on return, as the blank one is; its object is then inactive.
  BlockObject* CreateBlock(Vec2i pos, const std::string& id, const std::string& parameter, bool reduceDropInfo = true,
                           bool isUserInput = false);
  BlockObject* CreateBlock(Vec2i pos, const BlockKey& key, bool reduceDropInfo = true, bool isUserInput = false);
  /// Whether the piece may be placed in the cell now: its layer is free, and no cover seals the cell during play.
  static bool CanPlace(const SlotObject& cell, const Block& piece);
  BlockObject* CreateBlock(Vec2i pos, BlockPtr piece, bool reduceDropInfo = true, bool isUserInput = false);
  Activate* CreateActivate(Vec2i pos, Activates key, const std::string& parameter = {}, float createDelay = 0,
                           const std::string& spreadBlockKeyID = {});
  Booster* CreateBooster(Vec2i pos, BoosterType type);
  Effect* CreateEffect(Vec2i pos, const Template& effect, const std::string& parameter = {}, float createDelay = 0);
  Effect* CreateEffect(Vec2i pos, const std::string& commonEffectId, const std::string& parameter = {},
                       float createDelay = 0);
  /// A piece's burst, or a breaker's explosion, at a place in the world, beside its cell. The bursts of one template
  /// that begin in the same frame are one effect shown at each of their places, so a blast takes a handful of effects
  /// however many pieces it breaks, and hundreds of bombs one explosion. The template's looks must be particle systems
  /// alone.
  void ShowBurst(const SlotObject& cell, const Template& burst, const Vec3& position);

  void AddBlocksDictionary(BlockObject* piece);
  void RemoveBlocksDictionary(BlockObject* piece);

  // Cells

  SlotObject* GetSlot(Vec2i pos) const { return slots.Contains(pos) ? slots[pos].Get() : nullptr; }
  SlotObject* GetSlot(Vec2i pos, Direction direction, int count = 1) const;
  bool IsOutOfBoard(Vec2i pos) const { return !slots.Contains(pos); }
  SlotObject* GetFirstSlot() const { return firstSlot; }
  /// The last cell that way before a hole or the edge.
  SlotObject* GetSlotEndOfLine(Vec2i pos, Direction direction) const;
  const std::vector<Ref<SlotObject>>& GetSlots() const { return slotList; }
  /// How many of its cells hold a piece on their floor layer, as the cells keep it. With none, a piece that hides has
  /// nothing beneath it to pass its hit on to, and its cell need not be asked: a blast hides a thousand in a frame.
  /// Checked builds compare it with a count of the cells whenever the pieces have changed.
  int FloorPieces() const {
#ifndef NDEBUG
    CheckFloorPieces();
#endif
    return floorPieces;
  }
  /// A column, or a row.
  std::vector<SlotObject*> GetSlots(bool isFilterX, int index) const;
  /// A rectangle around `pos`, column by column from the bottom up.
  std::vector<SlotObject*> GetSlots(Vec2i pos, RangeInt xRange, RangeInt yRange, bool isExceptPivot) const;
  /// Calls `visit` with each cell of that rectangle in the same order, reading the board as it goes: a blast that
  /// crushes as it walks needs no list of its cells, and the bombs of a colour special make hundreds of blasts in one
  /// frame.
  template <class Visit>
  void VisitSlots(Vec2i pos, RangeInt xRange, RangeInt yRange, bool isExceptPivot, Visit&& visit) const;
  /// The same walk, without a pivot left out, calling `visit(SlotObject&, CellTop&)` with each cell and its record.
  template <class Visit>
  void VisitArea(Vec2i pos, RangeInt xRange, RangeInt yRange, Visit&& visit);
  /// A line to the edge of the board, with null for each hole, so that an entry's place in it is its distance.
  std::vector<SlotObject*> GetSlots(Vec2i pos, Direction direction, bool isExceptPivot) const;

  // Pieces, by id and then in the order they were placed

  std::vector<BlockObject*> GetBlocks() const;
  /// A key without a parameter finds every piece of its id. The check leaves out those under a cover.
  std::vector<BlockObject*> GetBlocks(const BlockKey& key, bool isSearchableCheck = false) const;
  std::vector<BlockObject*> GetSpecialBlocks() const;
  /// A new piece of each kind that is on the board. Making a coloured one draws a random number.
  std::vector<BlockPtr> GetBlockListInBoard() const;
  std::vector<BlockGenerator*> GetGenerators() const;

  /// Whether nothing is moving, about to move, or waiting for its match check.
  bool IsBoardStable() const;
  /// Whether any piece that `blocks` lists is falling (`BlockState::Drop`). The count is kept as pieces join, leave and
  /// change state, so a player that asks in every frame need not walk the lists; checked builds walk them to compare.
  bool HasFallingPiece() const {
#ifndef NDEBUG
    CheckFallingPieces();
#endif
    return fallingPieces > 0;
  }
  /// For a listed piece that starts or stops falling.
  void NoteListedFall(bool isFalling) { fallingPieces += isFalling ? 1 : -1; }
  /// These two leave out pieces under a cover.
  bool IsBoardContainsAnySpecialBlocks() const;
  bool IsExistNormalBlockInBoard() const;

  MissionCostInfo GetMissionCostInfo(const Block& targetBlock) const;
  /// Whether a goal at 0 must wait for a related goal, whose pieces will make more of its own.
  bool IsMissionCompleteLocked(const Mission& mission) const;

  /// After a blast around `pos`, carries a spreading floor outwards along the blast's lines. The ranges are the
  /// smallest and largest offsets.
  void AreaSpread(Vec2i pos, Vec2i xRange, Vec2i yRange);

  /// Its spawn table is the caller's, and runs down during play.
  MapData map;
  ObjectContainer objects = ObjectContainer::Shipped();
  bool isInputLock = false;
  /// Null for a hole.
  Grid<Ref<SlotObject>> slots;
  /// The same cells without their handles, for `VisitSlots` and `VisitArea`: the board makes them with itself and lets
  /// them go in `TearDown`, and a blast that reached each through its handle would first read the handle's anchor,
  /// hundreds of blasts in a frame, each from another place in memory. The records beside them are what a blast last
  /// read, which any walk may bring up to date.
  mutable Grid<CellInPlace> cellsInPlace;
  /// The walk of both: `visit(CellInPlace&, Vec2i)` for each cell of the rectangle that is on the board, column by
  /// column from the bottom up.
  template <class Visit>
  void VisitPlaces(Vec2i pos, RangeInt xRange, RangeInt yRange, Visit&& visit) const;
#ifndef NDEBUG
  /// Stops a checked build where `cellsInPlace` holds another cell than `slots`.
  void CheckCellInPlace(Vec2i pos) const;
#endif
  /// Row by row from the top, each from the left.
  std::vector<Ref<SlotObject>> slotList;
  Ref<SlotObject> firstSlot;
  OrderedMap<std::string, ListedPieces> blocks;
  /// How many plain pieces of each colour `blocks` lists, kept as they join and leave.
  std::array<int, kBlockColorCount> listedColours{};
  /// How many pieces `blocks` lists under the plain pieces' id that are no plain piece of a known colour.
  int listedOddPlain = 0;
  std::vector<Ref<BlockGenerator>> generators;
  Ref<Node> slotGroup;
  /// Each enters and removes itself. A level cannot end while any is at work.
  WorkingActivates workingActivates;
  OrderedSet<Ref<Booster>> workingBoosters;
  /// The board is centred on this node, or on the manager's own.
  Ref<Node> boardParent;

  DESCRIBE(BoardManager, boardParent)

protected:
  void OnDestroy() override;

private:
  /// Adds `change` to the count of a piece listed under the plain pieces' id.
  void CountListedPlain(const Block& info, int change);
  void LateUpdate() override;
  /// The cell of `slotList` at `i`, as `workingCells` has it.
  SlotObject* WorkingCell(size_t i) const;
  void DropSlots();
  /// The drop of one cell of `slotList`, if its work shows one.
  void DropSlot(size_t i);
  /// Asks a stable cell that has waited to drop, unless it found nowhere to go and nothing has changed since.
  void Drop(SlotObject& cell);
  void UpdateFalls();
  /// Adds the falling pieces of one cell of `slotList` to `moving`, and forgets the layers that have come to rest or
  /// are held.
  void ListMoving(size_t i);
#ifndef NDEBUG
  /// Stops a checked build when a cell that has been offered room or is waiting does not show it in its work.
  void CheckDropWork() const;
  /// Stops a checked build when a cell that is not asked to drop, as nothing has changed since it found nowhere to go,
  /// has somewhere to go.
  void CheckNoDrop(const SlotObject& cell) const;
  /// Stops a checked build when the pass over the cells' work has not listed every moving piece that is not held, in
  /// the order of a walk over every cell. Returns the moving pieces that are held.
  std::vector<Lease<BlockObject>> CheckFallList() const;
  /// Stops a checked build when a moving piece that the pass left out as held has been let go during the pass.
  void CheckStillHeld(const std::vector<Lease<BlockObject>>& held) const;
#endif

  void Build();
  void TearDown();
  void ReleasePieces();
  void ReturnBoardObjects();
  void ObjectPooling();
  void CreateSlots();
  void CreateSlot(Vec2i pos, const std::string& id);
  void CreateBlocks();
  void PrepareViews(const std::vector<BlockPtr>& placed);
  void CreateBlankRandomizedBlocks();
  void PlantFirstMove();
  void CreateBlockGenerator();
  void SetClosestGenerator();

  /// Pieces that left since the late pass and whose objects have carried another since. One may have removed itself,
  /// and must outlast the call in which it did; the late pass lets go of them. The others live on in their objects: a
  /// blast takes hundreds off in a frame, and letting go of each here again reached its cold count.
  std::vector<BlockPtr> departed;
  /// The bursts begun in the frame of `burstFrame`, one of each template.
  std::vector<std::pair<Template, Lease<Effect>>> bursts;
  std::int64_t burstFrame = -1;
  double burstTime = -1;
  /// A piece on the work list of `UpdateFalls`, with the count of uses that a lease of it would compare. Nothing is
  /// destroyed before the end of the frame, so the pointer is good for the pass, and a piece that goes back to its pool
  /// meanwhile shows a count of another use. A refill moves a thousand pieces a frame, and a handle for each would
  /// reach its anchor three times: as it is listed, as it falls and as the list is cleared.
  struct Listed {
    BlockObject* piece = nullptr;
    std::uint32_t use = 0;
  };
  /// The work list of `UpdateFalls`, kept for its storage. Empty between passes.
  std::vector<Listed> moving;
  /// What each cell of `slotList`, in the same order, has to do late in a frame (see `SlotObject::Work`). Most cells of
  /// a large board have nothing to do, and the late pass looks only at those that may. Padded with cells that never
  /// have work to a multiple of eight.
  std::vector<SlotObject::Work> cellWork;
  /// Kept by the cells linked to it in `CreateSlots` (`SlotObject::CountFloorIn`) until they are cleared.
  int floorPieces = 0;
  /// How many of the pieces that `blocks` lists are falling (`HasFallingPiece`).
  int fallingPieces = 0;
#ifndef NDEBUG
  void CheckFloorPieces() const;
  void CheckFallingPieces() const;
  /// `SlotObject::BoardChanges` at the last comparison.
  mutable std::uint64_t floorCheckedAt = SlotObject::kNeverFound;
#endif
  /// The cells of `slotList` without their handles, in the same order, for the late passes: a crush gives hundreds of
  /// cells work in a frame, and reaching each through its handle first read the handle's anchor. Like `cellsInPlace`,
  /// they are made with the board and let go in `TearDown`. Checked builds compare each with its handle.
  std::vector<SlotObject*> workingCells;
};

template <class Visit>
void BoardManager::VisitPlaces(Vec2i pos, RangeInt xRange, RangeInt yRange, Visit&& visit) const {
  // Only the part of the rectangle on the board is walked, so no cell of it is asked whether it lies on the board.
  const Vec2i size = slots.Size();
  const int xFirst = std::max(pos.x + xRange.start, 0);
  const int xLast = std::min(pos.x + xRange.start + xRange.length, size.x - 1);
  const int yFirst = std::max(pos.y + yRange.start, 0);
  const int yLast = std::min(pos.y + yRange.start + yRange.length, size.y - 1);
  for (int x = xFirst; x <= xLast; ++x)
    for (int y = yFirst; y <= yLast; ++y) {
#ifndef NDEBUG
      CheckCellInPlace({x, y});
#endif
      if (CellInPlace& place = cellsInPlace[Vec2i(x, y)]; place.cell) visit(place, Vec2i(x, y));
    }
}

template <class Visit>
void BoardManager::VisitArea(Vec2i pos, RangeInt xRange, RangeInt yRange, Visit&& visit) {
  VisitPlaces(pos, xRange, yRange, [&](CellInPlace& place, Vec2i) { visit(*place.cell, place.top); });
}

template <class Visit>
void BoardManager::VisitSlots(Vec2i pos, RangeInt xRange, RangeInt yRange, bool isExceptPivot, Visit&& visit) const {
  VisitPlaces(pos, xRange, yRange, [&](CellInPlace& place, Vec2i at) {
    if (!(isExceptPivot && at == pos)) visit(*place.cell);
  });
}

}  // namespace Pebblegrid
