#include <array>
#include <span>

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/core/Log.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"

namespace Pebblegrid {
namespace {

/// From this reach on, the eight lines from the centre leave gaps that further lines must cover.
constexpr int kWideAreaReach = 3;

/// Follows a blast's lines and gathers the cells that lie beyond a spreading floor on one of them. Holes are crossed;
/// a cell that cannot take the floor breaks its line. A line that leans branches into a row and a column at every
/// position it reaches, once it has run to its end, from the far end back.
///
/// Rows and columns are walked again and again from the cells of the leaning lines. A walk that starts at or beyond
/// where an earlier one in the same row or column and direction started, while nothing in that line has been taken
/// since and the floor to copy is known, would take nothing, so it is left out. A blast over the whole board then walks
/// each row and column about once, and once more for each cell that it takes there.
///
/// A walk that starts short of where the last one began joins it there: from that cell on (a cell, not a hole), with
/// nothing in the line taken since and the floor known, it would go exactly as that one went and take nothing more,
/// so it stops there. Each row and column is then walked about once a way, and again only for the cells taken in it.
///
/// A blast's area may reach past the board, and most of its lines run on beyond the edge. Past the edge there is
/// nothing to take and nothing that carries, and a line that moves on away from the edge never comes back, so the
/// walk stops there.
///
/// Its lists cover only the cells of the area on the board, and the centre's, which is where every line starts, and
/// they are kept for the next scan: a colour special with a bomb sets off hundreds of blasts in one frame.
///
/// Nothing on the board changes while it scans, so what a line asks of a cell is read from the cell once, at the first
/// line that reaches it, and kept beside the mark of its taking: over a whole board each cell is reached by a line
/// in each direction, and each time its pieces and rules would be read again.
class SpreadScan {
public:
  /// An earlier walk along a row or column, one way.
  struct Walked {
    bool any = false;
    int from = 0;
    unsigned version = 0;
  };

  /// What a scan knows of a cell of its box: nothing yet, or what it has read of it and whether it has taken it.
  using Cell = std::uint8_t;
  static constexpr Cell kRead = 1;
  /// There is a cell there, not a hole.
  static constexpr Cell kIsCell = 1 << 1;
  /// `IsSpreadable`. Without it the others are not read: such a cell neither carries nor takes the floor.
  static constexpr Cell kSpreadable = 1 << 2;
  /// `ExistSpread`: the floor is down there.
  static constexpr Cell kHasFloor = 1 << 3;
  /// `AnySpreadBlock` would give a piece: one of its pieces spreads.
  static constexpr Cell kHasSpreading = 1 << 4;
  static constexpr Cell kTaken = 1 << 5;

  /// What a scan writes as it goes, by cell, row and column of its box.
  struct Lists {
    std::vector<Cell> cells;
    /// Bumped whenever a cell of that row or column is taken.
    std::vector<unsigned> rowVersions;
    std::vector<unsigned> columnVersions;
    /// By direction: right, left, up, down; then by row or column.
    std::array<std::vector<Walked>, 4> walked;
    std::vector<Slot*> spreadSlots;
  };

  SpreadScan(const BoardManager& board, Vec2i pos, Vec2i min, Vec2i max);
  SpreadScan(const SpreadScan&) = delete;
  ~SpreadScan();

  void Scan(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread = false);

  /// The first floor that was met.
  BlockPtr spreadBlock{};
  /// Off only to check that walking on past the edge, and on over what an earlier walk went over, would take the
  /// same cells in the same order.
  bool takesShortCuts = true;

  const std::vector<Slot*>& SpreadSlots() const { return lists.spreadSlots; }

private:
  /// Where a row or column walk may stop: the start of the last walk that way, while `*version` is still `since`.
  struct Join {
    Vec2i at;
    const unsigned* version;
    unsigned since;
  };

  /// Runs one line to the edge of the area, or to where it joins an earlier walk, and says how many steps it took.
  int Walk(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread, const Join* join = nullptr);
  void WalkStraight(Vec2i current, Vec2i step);
  /// What there is at `pos`, read from the board the first time it is asked.
  Cell Read(Vec2i pos) {
    // Past the edge there is no cell, and such a place need not lie in the box.
    if (!board.slots.Contains(pos)) return kRead;
    Cell& known = lists.cells[CellOf(pos)];
    if (!(known & kRead)) known = Learn(pos);
    return known;
  }
  Cell Learn(Vec2i pos) const;
  static bool Carries(Cell cell) {
    return (cell & (kSpreadable | kHasFloor)) == (kSpreadable | kHasFloor) || (cell & kTaken);
  }
  /// Gives what is known of the cell once it has been entered.
  Cell Enter(Vec2i pos, Cell cell, bool alreadySpread);
  /// For a cell of the board that a line reaches or starts from, which lies in the box.
  size_t CellOf(Vec2i pos) const {
#ifndef NDEBUG
    if (pos.x < boxMin.x || pos.y < boxMin.y || pos.x >= boxMin.x + boxSize.x || pos.y >= boxMin.y + boxSize.y) {
      fmt::print(stderr, "a spread's line reaches {}x{}, outside its box from {}x{} of {}x{}\n", pos.x, pos.y, boxMin.x,
                 boxMin.y, boxSize.x, boxSize.y);
      std::abort();
    }
#endif
    return static_cast<size_t>((pos.x - boxMin.x) * boxSize.y + (pos.y - boxMin.y));
  }
  /// Whether `pos` lies beyond the board on a side that a line moving by `step` keeps moving away from.
  bool HasLeftBoard(Vec2i pos, Vec2i step) const {
    return (pos.x < 0 && step.x <= 0) || (pos.x >= size.x && step.x >= 0) || (pos.y < 0 && step.y <= 0) ||
           (pos.y >= size.y && step.y >= 0);
  }
  bool IsInArea(Vec2i pos) const { return pos.x >= min.x && pos.x <= max.x && pos.y >= min.y && pos.y <= max.y; }

  /// Lists left by earlier scans. A scan takes one while it runs, so that one started meanwhile takes another.
  static std::vector<Lists>& Spare() {
    thread_local std::vector<Lists> spare;
    return spare;
  }

  const BoardManager& board;
  Vec2i min;
  Vec2i max;
  Vec2i size;
  /// The cells of the area on the board, and the centre.
  Vec2i boxMin;
  Vec2i boxSize;
  Lists lists;
};

SpreadScan::SpreadScan(const BoardManager& board, Vec2i pos, Vec2i min, Vec2i max)
    : board(board), min(min), max(max), size(board.slots.Size()) {
  boxMin = glm::max(glm::min(min, pos), Vec2i(0, 0));
  const Vec2i boxMax = glm::min(glm::max(max, pos), size - 1);
  boxSize = glm::max(boxMax - boxMin + 1, Vec2i(0, 0));
  if (std::vector<Lists>& spare = Spare(); !spare.empty()) {
    lists = std::move(spare.back());
    spare.pop_back();
  }
  const auto columns = static_cast<size_t>(boxSize.x);
  const auto rows = static_cast<size_t>(boxSize.y);
  lists.cells.assign(columns * rows, 0);
  lists.rowVersions.assign(rows, 0);
  lists.columnVersions.assign(columns, 0);
  lists.walked[0].assign(rows, {});
  lists.walked[1].assign(rows, {});
  lists.walked[2].assign(columns, {});
  lists.walked[3].assign(columns, {});
  lists.spreadSlots.clear();
}

SpreadScan::~SpreadScan() { Spare().push_back(std::move(lists)); }

/// Whether a cell of the area, or the centre, holds a floor that could spread. Without one a scan takes nothing.
bool AnySource(const BoardManager& board, Vec2i pos, Vec2i min, Vec2i max) {
  const auto isSource = [&board](Vec2i at) {
    const SlotObject* cell = board.GetSlot(at);
    return cell && cell->IsSpreadable() && cell->AnySpreadBlock();
  };
  if (isSource(pos)) return true;
  const Vec2i size = board.slots.Size();
  for (int x = std::max(min.x, 0); x <= std::min(max.x, size.x - 1); ++x)
    for (int y = std::max(min.y, 0); y <= std::min(max.y, size.y - 1); ++y)
      if (isSource({x, y})) return true;
  return false;
}

SpreadScan::Cell SpreadScan::Learn(Vec2i pos) const {
  Cell known = kRead;
  const SlotObject* cell = board.GetSlot(pos);
  if (!cell) return known;
  known |= kIsCell;
  if (!cell->IsSpreadable()) return known;
  known |= kSpreadable;
  if (cell->ExistSpread()) known |= kHasFloor;
  if (cell->Blocks.Find([](const BlockObject& piece) { return piece.info->IsSpread(); })) known |= kHasSpreading;
  return known;
}

SpreadScan::Cell SpreadScan::Enter(Vec2i pos, Cell cell, bool alreadySpread) {
  if (!(cell & kSpreadable)) return cell;
  if ((cell & kHasSpreading) && !alreadySpread) {
    if (!spreadBlock) spreadBlock = board.GetSlot(pos)->AnySpreadBlock();
    alreadySpread = true;
  }
  if (!alreadySpread || (cell & (kHasFloor | kTaken))) return cell;
  cell |= kTaken;
  lists.cells[CellOf(pos)] = cell;
  ++lists.rowVersions[static_cast<size_t>(pos.y - boxMin.y)];
  ++lists.columnVersions[static_cast<size_t>(pos.x - boxMin.x)];
  lists.spreadSlots.push_back(board.GetSlot(pos)->info.get());
  return cell;
}

int SpreadScan::Walk(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread, const Join* join) {
  int steps = 0;
  // What is known of `current` once the walk has stepped onto it; the cell it starts from is read when it is asked.
  Cell here = 0;
  for (Vec2i next = current + step; IsInArea(next) && !(takesShortCuts && HasLeftBoard(next, step));
       current = next, next += step, ++steps) {
    // The earlier walk began here, at a cell, so it carried on from this cell's state just as this one would.
    if (join && current == join->at && *join->version == join->since && checkCurrentSpreadSlot) break;
    if (checkCurrentSpreadSlot) alreadySpread = Carries(steps > 0 ? here : Read(current));
    here = Read(next);
    if (here & kIsCell) here = Enter(next, here, alreadySpread);
    // A hole carries the state across.
    checkCurrentSpreadSlot = (here & kIsCell) != 0;
  }
  return steps;
}

void SpreadScan::WalkStraight(Vec2i current, Vec2i step) {
  const bool isRow = step.y == 0;
  const int line = isRow ? current.y : current.x;
  // A line outside the board has no cell to take, nor a floor to give. Every line on the board starts in the box.
  if (line < 0 || line >= (isRow ? size.y : size.x)) return;
  const auto inBox = static_cast<size_t>(line - (isRow ? boxMin.y : boxMin.x));
  const int from = isRow ? current.x : current.y;
  const int forward = isRow ? step.x : step.y;
  const unsigned& version = (isRow ? lists.rowVersions : lists.columnVersions)[inBox];
  Walked& last = lists.walked[static_cast<size_t>(isRow ? (step.x > 0 ? 0 : 1) : (step.y > 0 ? 2 : 3))][inBox];
  // Once a walk has finished, a walk over the same cells or fewer finds every cell that it could take taken already
  // and every carrying cell as it was. Only the first floor may still be found, so that has to be known.
  const bool isAsLastLeft = spreadBlock && last.any && last.version == version;
  if (isAsLastLeft && (from - last.from) * forward >= 0) return;

  const Join join{isRow ? Vec2i(last.from, line) : Vec2i(line, last.from), &version, version};
  Walk(current, step, true, false, takesShortCuts && isAsLastLeft ? &join : nullptr);
  if (!last.any || last.version != version || (last.from - from) * forward > 0) last = {true, from, version};
}

void SpreadScan::Scan(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread) {
  if (step.x == 0 || step.y == 0) {
    if (checkCurrentSpreadSlot && !alreadySpread) {
      WalkStraight(current, step);
    } else {
      Walk(current, step, checkCurrentSpreadSlot, alreadySpread);
    }
    return;
  }
  for (int distance = Walk(current, step, checkCurrentSpreadSlot, alreadySpread); distance > 0; --distance) {
    const Vec2i reached = current + step * distance;
    WalkStraight(reached, {step.x, 0});
    WalkStraight(reached, {0, step.y});
  }
}

/// Lays the floor in each cell in turn, as a routine of each cell's own would, one after the other: a spread over the
/// whole board takes a thousand cells. The floor goes down at once, so the routine never waits and is over before
/// `StartRoutine` returns, while `cells` still stands; it goes on only while the board is on, and what a cell's
/// spreading throws ends that cell's alone.
Routine SpreadInTurn(BoardManager& board, CrushInfo crush, std::span<Slot* const> cells) {
  for (bool isFirst = true; Slot * cell : cells) {
    if (!std::exchange(isFirst, false) && !board.GetNode().IsActiveInHierarchy()) break;
    try {
      cell->SpreadNow(crush, false);
    } catch (const TaskCancelled&) {
    } catch (...) {
      LogCurrentException("routine");
    }
  }
  co_return;
}

/// Runs the blast's lines from `pos`: the eight from the centre, and over a wide area the leaning lines from each
/// cell of the four arms.
void ScanArea(SpreadScan& scan, Vec2i pos, Vec2i xRange, Vec2i yRange) {
  for (const Vec2i& step : {Vec2i(1, 0), {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
    scan.Scan(pos, step, true);
  if (xRange.y < kWideAreaReach) return;
  const auto branchFromArm = [&](Vec2i arm, int reach, Vec2i first, Vec2i second) {
    for (int distance = 1; distance < reach; ++distance)
      for (const Vec2i& step : {first, second}) scan.Scan(pos + arm * distance, step, false);
  };
  branchFromArm({1, 0}, xRange.y, {1, 1}, {1, -1});
  branchFromArm({-1, 0}, -xRange.x, {-1, 1}, {-1, -1});
  branchFromArm({0, 1}, yRange.y, {-1, 1}, {1, 1});
  branchFromArm({0, -1}, -yRange.x, {-1, -1}, {1, -1});
}

}  // namespace

void BoardManager::AreaSpread(Vec2i pos, Vec2i xRange, Vec2i yRange) {
  const Vec2i min = pos + Vec2i(xRange.x, yRange.x);
  const Vec2i max = pos + Vec2i(xRange.y, yRange.y);
  // Most boards have nothing that spreads: then a blast need not look at its cells.
  if (BlockStack::SpreadingPieces() == 0) {
#ifndef NDEBUG
    if (AnySource(*this, pos, min, max)) {
      fmt::print(stderr, "a piece that spreads near {}x{} while none is counted\n", pos.x, pos.y);
      std::abort();
    }
#endif
    return;
  }
  if (!AnySource(*this, pos, min, max)) return;
  SpreadScan scan(*this, pos, min, max);
  ScanArea(scan, pos, xRange, yRange);
#ifndef NDEBUG
  {
    SpreadScan beyond(*this, pos, min, max);
    beyond.takesShortCuts = false;
    ScanArea(beyond, pos, xRange, yRange);
    if (beyond.SpreadSlots() != scan.SpreadSlots() || beyond.spreadBlock != scan.spreadBlock) {
      fmt::print(
          stderr,
          "a spread from {}x{} takes {} cells, and {} when its lines run on past the board and over earlier walks\n",
          pos.x, pos.y, scan.SpreadSlots().size(), beyond.SpreadSlots().size());
      std::abort();
    }
  }
#endif

  const CrushInfo crush{.spreadBlock = scan.spreadBlock, .nearCrush = true};
  if (!scan.SpreadSlots().empty()) StartRoutine(SpreadInTurn(*this, crush, scan.SpreadSlots()));
}

}  // namespace Pebblegrid
