#include "Pebblegrid_InGame/specials/Activate.h"

#include <array>
#include <cstdlib>
#include <span>

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/audio/Audio.h"

namespace Pebblegrid {
namespace {

/// Reads the cell anew into `seen`, for `HoldsLonePiece`.
[[gnu::always_inline]] inline void ReadCellTop(const SlotObject& cell, CellTop& seen, std::uint64_t now) {
  seen.readAt = now;
  BlockObject* top = cell.Blocks.Top();
  // Alone in its cell when the stack holds no other piece: asked of the stack in place, without listing its pieces.
  const bool isLone = top && top->info->ShapeCount() == 1 &&
                      !cell.Blocks.Find([top](const BlockObject& piece) { return &piece != top; });
  seen.piece = top;
  seen.noted = isLone ? top : nullptr;
  seen.rules = isLone ? top->info.get() : nullptr;
}

/// Whether the cell's pieces are one that covers the cell alone, as `seen` says once it is read anew for a board whose
/// pieces have changed since. Otherwise `seen.piece` tells an empty cell from one of several pieces.
[[gnu::always_inline]] inline bool HoldsLonePiece(const SlotObject& cell, CellTop& seen) {
  if (const std::uint64_t now = BlockStack::Changes(); seen.readAt != now) ReadCellTop(cell, seen, now);
  return seen.rules != nullptr;
}

#ifndef NDEBUG
/// Stops where the record of a cell with a lone piece answers otherwise than the cell itself.
void CheckLonePiece(const SlotObject& cell, const CellTop& seen) {
  BlockObject* top = cell.Blocks.Top();
  const bool isSame =
      top == seen.piece.Get() && Lease<BlockObject>(top).Get() == seen.noted.Get() &&
      (!top || (top->info.get() == seen.rules && top->info->ShapeCount() == 1 && cell.Blocks.Exists().size() == 1 &&
                cell.HitPiece() == (top->info->level > 0 ? top : nullptr)));
  if (isSame) return;
  fmt::print(stderr, "the record of the cell at {}x{} is not what the cell holds\n", cell.index.x, cell.index.y);
  std::abort();
}
#endif

/// A plain piece: its hit points only ever go down.
bool IsPlain(const Block& rules) { return typeid(rules) == typeid(Block_Normal); }

/// The cells whose visit by a blast has nothing left to do while the board's pieces stay as they are: empty, their
/// piece gone, or a plain piece that an earlier blast has already brought to no hit points. Such a piece has no hit
/// left to take, nothing gives a plain piece hit points back, and every look-ahead takes a piece without hit points as
/// crushed already (`Block_Frog`), so noting it once more as about to be crushed would tell nobody anything. The bombs
/// of a colour special visit each cell a dozen times in one frame; a visit of a cell noted here reads nothing of the
/// cell.
struct SpentCells {
  /// What `BlockStack::Changes` was when the cells were noted; any change of the board's pieces forgets them.
  std::uint64_t at = CellTop::kNeverRead;
  /// The first record of the board whose cells they are, and the count of its records.
  const CellInPlace* first = nullptr;
  size_t count = 0;
  std::vector<std::uint64_t> bits;

  /// Forgets what was noted of another board.
  void For(const CellInPlace* board, size_t records) {
    if (board == first && records == count) return;
    first = board;
    count = records;
    Forget(CellTop::kNeverRead);
  }
  /// Forgets what was noted, as of `now`.
  void Forget(std::uint64_t now) {
    at = now;
    bits.assign((count + 63) / 64, 0);
  }
  bool Has(size_t index) const { return (bits[index / 64] >> (index % 64)) & 1; }
  void Note(size_t index) { bits[index / 64] |= std::uint64_t{1} << (index % 64); }
};
thread_local SpentCells spentCells;

#ifndef NDEBUG
/// Stops where a cell noted as spent still has something to do for a blast: a record read before the board's pieces
/// last changed or that no longer answers for the cell, or a piece that could still be hit.
void CheckSpent(const CellInPlace& place) {
  if (!place.cell) return;
  const CellTop& seen = place.top;
  const BlockObject* const piece = seen.piece;
  const bool isSpent =
      seen.readAt == BlockStack::Changes() &&
      (!piece || (seen.rules && piece->info.get() == seen.rules && seen.rules->level <= 0 && IsPlain(*seen.rules)));
  if (!isSpent) {
    fmt::print(stderr, "the cell at {}x{} was noted as spent but has a piece to hit\n", place.cell->index.x,
               place.cell->index.y);
    std::abort();
  }
  CheckLonePiece(*place.cell, seen);
}
#endif

/// Fetches every line of `kBytes` from `from`, wherever it starts in a line, as a hint: nothing is read, and an address
/// that is no longer in use costs only the fetch.
template <std::size_t kBytes>
[[gnu::always_inline]] inline void Fetch(const void* from) {
  constexpr std::size_t kLine = 64;
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  for (std::size_t at = 0; at < kBytes; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(start + at));
  __builtin_prefetch(reinterpret_cast<const void*>(start + kBytes - 1));
}

/// Fetches what a hit on a lone piece reads of it beyond what reading its cell read: the rest of its rules, from the
/// count of their owners that lies just before them to their colour, its object's fields, and its node's.
[[gnu::always_inline]] inline void FetchForHit(const BlockObject& object, const Block& rules) {
  constexpr std::size_t kRulesBytes = 0x90;
  constexpr std::size_t kObjectBytes = 0x80;
  constexpr std::size_t kNodeBytes = 0x40;
  Fetch<kRulesBytes>(reinterpret_cast<const char*>(&rules) - 2 * sizeof(void*));
  Fetch<kObjectBytes>(&object);
  Fetch<kNodeBytes>(&object.GetNode());
}

/// `BoardManager::VisitArea`'s walk, in its order, a column at a time: the records of a column's cells lie side by
/// side, bottom up, as the board's grids are laid out and walked, so each cell is the next record and not a look-up
/// with its bounds checked. The bombs of a colour special visit thousands of cells in one frame. `visit` is called
/// with the record, which may have no cell (a hole in the board), and its index among the board's records.
template <class Visit>
void VisitAreaByColumns(const BoardManager& board, Vec2i pos, const RangeInt& xRange, const RangeInt& yRange,
                        Visit&& visit) {
  Grid<CellInPlace>& places = board.cellsInPlace;
  const Vec2i size = places.Size();
#ifndef NDEBUG
  if (size != board.slots.Size()) {
    fmt::print(stderr, "the board's records of its cells are {}x{} for {}x{} cells\n", size.x, size.y,
               board.slots.Size().x, board.slots.Size().y);
    std::abort();
  }
#endif
  const int xFirst = std::max(pos.x + xRange.start, 0);
  const int xLast = std::min(pos.x + xRange.start + xRange.length, size.x - 1);
  const int yFirst = std::max(pos.y + yRange.start, 0);
  const int yLast = std::min(pos.y + yRange.start + yRange.length, size.y - 1);
  if (yFirst > yLast || xFirst > xLast) return;
  CellInPlace* const first = &places[Vec2i(0, 0)];
  for (int x = xFirst; x <= xLast; ++x) {
    CellInPlace* place = &places[Vec2i(x, yFirst)];
    CellInPlace* const end = place + (yLast - yFirst + 1);
#ifndef NDEBUG
    if (end - 1 != &places[Vec2i(x, yLast)] || place - first != static_cast<std::ptrdiff_t>(x) * size.y + yFirst) {
      fmt::print(stderr, "the records of the column {} do not lie side by side\n", x);
      std::abort();
    }
#endif
    for (int y = yFirst; place != end; ++place, ++y) {
#ifndef NDEBUG
      board.CheckCellInPlace({x, y});
#endif
      visit(*place, static_cast<size_t>(place - first));
    }
  }
}

}  // namespace

bool ExpectedCrushes::insert(Lease<BlockObject> piece) {
  if (contains(piece)) return false;
  members.push_back(std::move(piece));
  return true;
}

void ExpectedCrushes::InsertNew(Lease<BlockObject> piece) {
#ifndef NDEBUG
  if (contains(piece)) {
    fmt::print(stderr, "a piece at {}x{} is noted twice as about to be crushed\n", piece->slot->index.x,
               piece->slot->index.y);
    std::abort();
  }
#endif
  members.push_back(std::move(piece));
}

bool ExpectedCrushes::contains(const Lease<BlockObject>& piece) const {
  return std::ranges::find(members, piece.Get(), &Lease<BlockObject>::Get) != members.end();
}

std::string Activate::SpreadKeyOf(const BlockPtr& floor) { return floor ? floor->BlockID() : std::string(); }

void Activate::Initialize(SlotObject* cell, const std::string&, float delay, const std::string& spreadBlockKeyID) {
  Enter(cell, delay, spreadBlockKeyID);
  StartRoutine(ActivateCoroutine());
}

void Activate::Enter(SlotObject* cell, float delay, const std::string& spreadBlockKeyID) {
  slot = cell;
  createDelay = delay;
  // Its last use may have ended with the board rather than with its despawn, which lets go of these.
  expectCrushList.clear();
  heldCells.clear();
  PlayCreateSound();
  spreadBlockKey.id = spreadBlockKeyID;
  BoardManager::Instance().workingActivates.insert(this);
}

void Activate::OnDespawn() {
  ReleaseCells();
  BoardManager::Instance().workingActivates.erase(this);
  // Let go of now, where nothing looks at them any more, and not at its next use: a colour special's bombs take
  // hundreds of blasts from the pool in one frame, each of which would let go there of the dozen or more cold pieces
  // that its last use crushed.
  expectCrushList.clear();
  // As an effect's, the parts wait hidden for the next use, which shows them once its delay is over.
  for (const Ref<Node>& part : activeList)
    if (part) part->SetActive(false);
  ObjectGenerator::Instance().UnActiveObject(GetNode(), ObjectGenerator::Parking::NextFrame);
}

void Activate::PlayCreateSound() const { Audio::PlaySound(createSoundId); }

bool Activate::IsLevelDecided() {
  const GameState state = InGameManager::Instance().state;
  return state != GameState::Play && state != GameState::Pause;
}

Routine Activate::WaitCreateDelay() {
  HideParts();
  if (createDelay > 0) co_await Seconds(createDelay);
  ShowParts(GetNode().Position());
}

bool Activate::OpenAtOnce() {
  if (createDelay > 0) return false;
  HideParts();
  // Taken into its cell a moment ago, it stands where the cell does: the cell's place is worked out already, its own
  // would be worked out for this alone, hundreds of times in the frame that a colour special sets off its bombs.
  const Node& node = GetNode();
  const bool standsOnCell = node.Parent() == &slot->GetNode() && node.LocalPosition() == Vec3(0);
  ShowParts(standsOnCell ? slot->GetNode().Position() : node.Position());
  return true;
}

void Activate::HideParts() {
  for (const Ref<Node>& part : activeList) part->SetActive(false);
}

void Activate::ShowParts(const Vec3& position) {
  for (const Ref<Node>& part : activeList) part->SetActive(true);
  if (blast) BoardManager::Instance().ShowBurst(*slot, blast, position);
}

void Activate::ExpectCrush(const SlotObject& cell) {
  if (BlockObject* top = cell.Blocks.Top()) expectCrushList.insert(top);
}

void Activate::ExpectCrushInArea(const SlotObject& cell) {
  BlockObject* top = cell.Blocks.Top();
  if (!top) return;
  if (top->info->ShapeCount() > 1)
    expectCrushList.insert(top);
  else
    expectCrushList.InsertNew(top);
}

void Activate::CrushArea(Vec2i pos, const RangeInt& xRange, const RangeInt& yRange, const CrushInfo& crush) {
  const BoardManager& board = BoardManager::Instance();
  // Room for every cell at once: a blast taken from the pool keeps it for its next use, whatever that one notes.
  expectCrushList.reserve_more(static_cast<size_t>(xRange.length + 1) * static_cast<size_t>(yRange.length + 1));
  // A floor that the crush carries is laid before the hit, and may be what it hits: its cells are never spent.
  if (crush.spreadBlock) {
    VisitAreaByColumns(board, pos, xRange, yRange, [&](CellInPlace& place, size_t) {
      if (!place.cell) return;
      ExpectCrushInArea(*place.cell);
      place.cell->OnCrush(crush);
    });
    return;
  }
  const Vec2i size = board.cellsInPlace.Size();
  const CellInPlace* const records = size.x > 0 && size.y > 0 ? &board.cellsInPlace[Vec2i(0, 0)] : nullptr;
  const size_t recordCount = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
  SpentCells& spent = spentCells;
  spent.For(records, recordCount);
  // The visit of a cell that is neither spent nor a hole.
  const auto visitLeft = [&](CellInPlace& place, size_t index) __attribute__((always_inline)) {
    SlotObject& cell = *place.cell;
    CellTop& seen = place.top;
    if (!HoldsLonePiece(cell, seen)) {
      // An empty cell has nothing to note or hit, and the areas of a frame's blasts overlap: each is asked a dozen
      // times.
      if (!seen.piece) {
#ifndef NDEBUG
        CheckLonePiece(cell, seen);
#endif
        spent.Note(index);
        return;
      }
      ExpectCrushInArea(cell);
      cell.OnCrush(crush);
      return;
    }
#ifndef NDEBUG
    CheckLonePiece(cell, seen);
#endif
    BlockObject* const piece = seen.piece;
    if (!piece) {
      spent.Note(index);
      return;
    }
    expectCrushList.InsertNew(seen.noted);
    if (seen.rules->level > 0) seen.rules->TakeHit(crush, cell);
    // Spent once it has no hit points left, if the hit changed nothing else: its kind only ever loses them. Its record
    // names it still if the board's pieces are the same, and its rules are its own as long as it is.
    if (seen.readAt == BlockStack::Changes() && seen.piece && seen.rules->level <= 0 && IsPlain(*seen.rules))
      spent.Note(index);
  };
  const auto visit = [&](CellInPlace& place, size_t index) {
    // Asked at each cell: a hit may change the board's pieces.
    if (const std::uint64_t now = BlockStack::Changes(); now != spent.at) spent.Forget(now);
    if (spent.Has(index)) {
#ifndef NDEBUG
      CheckSpent(place);
#endif
      return;
    }
    if (place.cell) visitLeft(place, index);
  };

  // The cells left to visit, in the order of the visits, as the board's pieces are now: neither spent nor holes. A cell
  // whose record is stale is read anew before any is hit. Each read is a chain of cold lines, the cell's stack, its top
  // piece's object and the piece's rules, each found through the one before; read between the hits, whose work fills
  // the processor's window, one cell's chain waits for the last one's, and read together, they overlap. What a hit
  // reads of each piece that is going to be hit is fetched on the way.
  struct Left {
    CellInPlace* place;
    size_t index;
  };
  constexpr size_t kMostLeft = 64;
  std::array<Left, kMostLeft> left;
  size_t leftCount = 0;
  const std::uint64_t now = BlockStack::Changes();
  if (now != spent.at) spent.Forget(now);
  // Where the visits of the whole area go on from, if they must: the records' indices grow in the order of the visits.
  size_t goOnFrom = SIZE_MAX;
  VisitAreaByColumns(board, pos, xRange, yRange, [&](CellInPlace& place, size_t index) {
    if (leftCount == kMostLeft) {
      goOnFrom = std::min(goOnFrom, index);
      return;
    }
    if (spent.Has(index)) {
#ifndef NDEBUG
      CheckSpent(place);
#endif
      return;
    }
    if (!place.cell) return;
    if (place.top.readAt != now) Fetch<sizeof(BlockStack)>(&place.cell->Blocks);
    left[leftCount++] = {&place, index};
  });
  for (const Left& cell : std::span(left.data(), leftCount)) {
    CellTop& seen = cell.place->top;
    if (seen.readAt == now) continue;
    ReadCellTop(*cell.place->cell, seen, now);
    if (seen.rules && seen.rules->level > 0) FetchForHit(*seen.piece, *seen.rules);
  }
  // While the board's pieces stay as they are, no cell becomes a hole and none that is spent stops being: the cells
  // passed over would have been passed over by their visits. A hit may still leave a cell of the list spent. Once a hit
  // has changed them, the visits go on from the cell after it, and those passed over since are visited too.
  for (const Left& cell : std::span(left.data(), leftCount)) {
    if (!spent.Has(cell.index)) visitLeft(*cell.place, cell.index);
    if (BlockStack::Changes() != now) {
      goOnFrom = std::min(goOnFrom, cell.index + 1);
      break;
    }
  }
  if (goOnFrom == SIZE_MAX) return;
  VisitAreaByColumns(board, pos, xRange, yRange, [&](CellInPlace& place, size_t index) {
    if (index >= goOnFrom) visit(place, index);
  });
}

void Activate::HoldCell(SlotObject& cell) {
  cell.SetState(SlotObject::SlotState::Transform, true);
  heldCells.emplace_back(cell);
}

void Activate::ReleaseCell(SlotObject& cell) {
  const auto held = std::ranges::find(heldCells, &cell, &Ref<SlotObject>::Get);
  if (held == heldCells.end()) return;
  heldCells.erase(held);
  cell.SetState(SlotObject::SlotState::Normal, true);
}

void Activate::ReleaseCells() {
  for (SlotObject* cell : std::exchange(heldCells, {}))
    if (cell) cell->SetState(SlotObject::SlotState::Normal, true);
}

}  // namespace Pebblegrid
