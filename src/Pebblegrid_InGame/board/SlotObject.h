#pragma once

#include "Pebblegrid_InGame/board/BlockStack.h"
#include "Pebblegrid_InGame/board/Connected.h"
#include "Pebblegrid_InGame/board/Slot.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {

class BlockGenerator;
struct MatchResult;

/// A cell of the board: its place, its lock, its pieces and its neighbours. It goes back to the pool with its board,
/// and serves the next one.
///
/// Gravity works by offers. A cell with room enters itself among the drop targets of the cells above it and withdraws
/// when it is filled, so a full board has nothing to look at.
class SlotObject : public Component {
public:
  /// A cell in `Transform` is locked: it neither drops nor takes pieces, and ignores matches beside it.
  enum class SlotState { Normal, Transform };

  static constexpr double kNotWaiting = -1;

  /// What the board's late pass has to look at in a cell: one bit for each layer whose piece may be moving, one for a
  /// cell that has been offered room and one for a cell whose wait may have started. A bit may stand when there is
  /// nothing to do, and the pass then clears it; it must never be missing when there is.
  using Work = std::uint8_t;
  static constexpr Work kLayerWork = (1 << Global::MaxLayerCount) - 1;
  static constexpr Work kRoomOffered = 1 << Global::MaxLayerCount;
  static constexpr Work kWaiting = kRoomOffered << 1;
  static constexpr Work LayerWork(int layer) { return static_cast<Work>(1 << layer); }

  void Initialize(Vec2i pos);
  /// Forgets its board, so that the next one takes it as good as new: its pieces, rules and view, its neighbours and
  /// spawners, its lock, the offers it has had and what aims at it. Its node keeps its parts.
  void Clear();
#ifndef NDEBUG
  /// Whether it holds nothing that `fresh`, a new cell, lacks.
  bool IsLike(const SlotObject& fresh) const;
#endif

  /// Hits the highest piece that has hit points left, and spreads the floor that the crush carries; with
  /// `forceSpread`, even under an obstacle. A blast calls it for each cell of its area without going through the
  /// cell's rules (`info`), which hundreds of blasts in a frame would each read from another place in memory.
  void OnCrush(const CrushInfo& crush, bool forceSpread = false);
  /// The piece that a crush of the cell hits: the highest with hit points left.
  BlockObject* HitPiece() const;

  /// Moves a piece here from wherever it was; it stays where it is drawn and falls the rest of the way.
  void SetBlock(BlockObject* piece, bool isCreateTiming = false);
  /// The piece keeps its `slot`.
  void RemoveBlock(BlockObject* piece);

  SlotState State() const { return state; }
  bool IsLocked() const { return state == SlotState::Transform; }
  /// Locks are counted: match every `Transform` with one `Normal`. The last of those looks for a match if asked to.
  void SetState(SlotState value, bool isMatchInvoke = false);

  /// Not locked, and every piece at rest.
  bool IsStable() const;
  bool IsSearchable() const;
  bool IsSwapable() const;
  bool IsConvertable() const;
  bool IsCrushableOnUserInput() const;
  bool IsSlotEmpty() const { return !Blocks.Top(); }
  bool IsContainsMultiBlock() const;
  /// Notes which of its neighbours straight above and below are gaps; once its neighbours are linked.
  void NoteGapsBeside();
  /// The lowest piece that spreads, or null.
  BlockPtr AnySpreadBlock() const;
  bool ExistSpread() const;
  bool IsSpreadable() const;

  // Matches. Each gives null when there is none.

  std::shared_ptr<MatchResult> GetMatchResult(bool stableCheck);
  /// The match that a piece would make if it were swapped to here.
  std::shared_ptr<MatchResult> GetFakeMatchResult(const BlockPtr& piece, bool stableCheck);
  /// The same, asking only whether it is at least three in a row.
  std::shared_ptr<MatchResult> GetFakeMatchResultOnlyLowestPriority(const BlockPtr& piece, bool stableCheck);
  /// The row or square that a new piece would complete here, even under a cover.
  std::shared_ptr<MatchResult> GetFakeMatchResultWhenBoardInitialize(const BlockKey& key);
  /// The same for a piece that is not on the board; it is only read.
  std::shared_ptr<MatchResult> GetFakeMatchResultWhenBoardInitialize(const Block& piece);

  // Gravity

  /// Offers this cell to those above it, and withdraws the offer. An offer that stands is not made again: a piece
  /// that is crushed leaves its cell, which offers it, and goes back to the pool a frame later, which would offer it
  /// again to the same cells.
  void RegisterDropTargets();
  void CheckoutDropTargets();
#ifndef NDEBUG
  /// Stops where `RemoveBlock` would still change something for a piece that it has let go.
  void CheckLeft(const BlockObject& piece) const;
#endif
  /// `isStraight` where `cell` lies right below this one rather than across a corner.
  void AddDropTarget(SlotObject* cell, bool isStraight);
  void RemoveDropTarget(SlotObject* cell);
  int GetCurrentDropTargetCount() const { return static_cast<int>(dropTargets.size()); }

  /// Whether the pieces here have waited long enough to start falling, or to land.
  bool IsDropWaitOver() const;
  /// Where the pieces here would fall next, or null.
  SlotObject* FindDropSlot() const;
  /// Whether there is room here for the loose pieces of that stack.
  bool IsAcceptable(const BlockStack& stack) const;
  /// Whether the large pieces here have room across their width in the row of `pos`.
  bool IsAllMultiBlockDropable(Vec2i pos) const;
  /// Whether a piece will come straight down from its spawner, or from a cell above.
  bool IsMoveableFromGenerator() const;
  bool IsMoveableFromUpper() const;
  /// Whether a chain of pieces that can fall leads up from here to a spawner.
  bool CanFindDropRoot() const;

  // What the drop pass and the falls read of every cell in every frame comes first, beside `Component`'s own fields:
  // its pieces, its wait, its late work, its lock and the offers of room below it. Spread over the cell, they were
  // three or four lines of each of a thousand cells a frame.
  Vec2i index{0, 0};
  SlotPtr info;
  BlockStack Blocks;
  /// When its main piece arrived or it was first offered room, on the frame clock. Whoever starts the wait also calls
  /// `NoteWork(kWaiting)`.
  double waitDropStartTime = kNotWaiting;

  /// Grows with every change of the pieces (`BlockStack::Changes`) or the locks of any cell on this thread. Where a
  /// cell's pieces can fall depends on nothing else.
  static std::uint64_t BoardChanges() { return BlockStack::Changes() + lockChanges; }
  static constexpr std::uint64_t kNeverFound = ~std::uint64_t{0};
  /// `BoardChanges` when the drop pass last asked this cell to drop and nothing came of it, or `kNeverFound`. Until the
  /// count moves on, asking again would come to nothing again.
  std::uint64_t foundNoDropAt = kNeverFound;

  /// The board's record of this cell's late work, or null for a cell that is on no board.
  Work* work = nullptr;
  void NoteWork(Work bits) const {
    if (work) *work |= bits;
  }
  /// The piece on that layer may be moving, or be about to be moved, without changing cells.
  void NoteMoving(Layer layer) const { NoteWork(LayerWork(static_cast<int>(layer))); }

private:
  /// The cells that have offered room, the one straight below first and the others in the order they came. Only the
  /// three cells below offer room to a cell, so they are held in place: each step of a fall offers and withdraws up to
  /// six of them, and a list on the heap would be one more line of memory to fetch for each. A board's cells last as
  /// long as the board and are cleared together, so plain pointers do, where a handle would reach into each cell's
  /// anchor every time.
  class DropTargets {
  public:
    SlotObject* const* begin() const { return cells.data(); }
    SlotObject* const* end() const { return cells.data() + count; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    bool Contains(const SlotObject* cell) const { return std::ranges::find(*this, cell) != end(); }
    /// The straight one goes first.
    void Add(SlotObject* cell, bool isStraight);
    /// Returns whether it was there.
    bool Remove(const SlotObject* cell);
    void clear() { count = 0; }

  private:
    std::array<SlotObject*, 3> cells{};
    std::uint8_t count = 0;
  };

  /// A board plays on one thread, and only its own changes matter to it.
  static inline thread_local std::uint64_t lockChanges = 0;

  SlotState state = SlotState::Normal;
  int stateLockCount = 0;
  DropTargets dropTargets;
  /// Every cell above that it offers room to holds the offer: set by the offer, cleared when it is withdrawn. Only
  /// `CheckoutDropTargets` takes an offer back, and the cells of a board are linked and cleared together.
  bool isOffered = false;
  /// Whether the cells straight above and below it are gaps (`Slot::IsTransparent`), noted when the board links its
  /// cells. A piece's arrival asks it of the cell above, and every ask to drop of the cell below, whose lines and
  /// rules it would otherwise read for a gap that is seldom there.
  bool isGapAbove = false;
  bool isGapBelow = false;
  /// Its rules' `GetDropTargetPos`, kept from its making beside the offer that reads it: a blast empties hundreds of
  /// cells in a frame, and asking each cell's rules reached one more cold object for each.
  std::span<const Direction> dropWays;

public:
  Connected connectedSlots;
  Ref<ResourceObject> resourceObject;
  /// Whether it has held a main piece since the level began.
  bool isFirstBlockCreated = false;
  /// The spawner on this cell, and the nearest one above it.
  Ref<BlockGenerator> generator;
  Ref<BlockGenerator> closestGenerator;
  TargetWeight targetWeight;
  /// The effects that are aiming at it. Each takes itself off before it goes.
  OrderedSet<ITargetUser*> targetUserList;

  /// Links the cell to its board's count of pieces on the floor layer (`BoardManager::FloorPieces`), beside its record
  /// of late work, counting the floor piece that it holds already. The link goes with `Initialize` and `Clear`.
  void CountFloorIn(int& count);

private:
  /// Where this cell counts the piece on its floor layer, or nowhere. A copy counts nowhere: its pieces are the
  /// original's, and the board counts each cell once.
  class FloorCount {
  public:
    FloorCount() = default;
    FloorCount(const FloorCount&) {}
    FloorCount& operator=(const FloorCount&) { return *this; }

    int* count = nullptr;
  };

  /// Puts `piece` on that layer, or empties it, and keeps the board's count of floor pieces.
  void SetLayer(Layer layer, BlockObject* piece);
  /// Empties every layer and unlinks the cell from its board's count.
  void ForgetPieces();

  /// `dropWays`; checked builds stop where it is not what the rules say.
  std::span<const Direction> DropWays() const;
  /// `isGapAbove` and `isGapBelow`; checked builds stop where they are not what the neighbours' rules say.
  bool IsGapAbove() const;
  bool IsGapBelow() const;
  void InitializePosition();
  void ShowGapCrossing(BlockObject& piece);

  // Last, as only a floor piece's coming and going reads it.
  FloorCount floorCount;
};

SlotObject* Connected::operator[](Direction direction) const {
  const size_t index = IndexOf(direction);
  return index < slots.size() ? slots[index] : nullptr;
}

}  // namespace Pebblegrid
