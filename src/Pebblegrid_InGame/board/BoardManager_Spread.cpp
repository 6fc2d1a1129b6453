#include <array>

#include "Pebblegrid_InGame/board/BoardManager.h"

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
class SpreadScan {
public:
  SpreadScan(const BoardManager& board, Vec2i min, Vec2i max);

  void Scan(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread = false);

  /// The first floor that was met.
  BlockPtr spreadBlock{};
  std::vector<Slot*> spreadSlots{};
  /// Off only to check that walking on past the edge, and on over what an earlier walk went over, would take the
  /// same cells in the same order.
  bool takesShortCuts = true;

private:
  /// An earlier walk along a row or column, one way.
  struct Walked {
    bool any = false;
    int from = 0;
    unsigned version = 0;
  };

  /// Where a row or column walk may stop: the start of the last walk that way, while `*version` is still `since`.
  struct Join {
    Vec2i at;
    const unsigned* version;
    unsigned since;
  };

  /// Runs one line to the edge of the area, or to where it joins an earlier walk, and says how many steps it took.
  int Walk(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread, const Join* join = nullptr);
  void WalkStraight(Vec2i current, Vec2i step);
  bool Carries(Vec2i pos) const;
  void Enter(const SlotObject& cell, bool alreadySpread);
  bool IsTaken(Vec2i pos) const { return taken[static_cast<size_t>(pos.x * size.y + pos.y)]; }
  /// Whether `pos` lies beyond the board on a side that a line moving by `step` keeps moving away from.
  bool HasLeftBoard(Vec2i pos, Vec2i step) const {
    return (pos.x < 0 && step.x <= 0) || (pos.x >= size.x && step.x >= 0) || (pos.y < 0 && step.y <= 0) ||
           (pos.y >= size.y && step.y >= 0);
  }
  bool IsInArea(Vec2i pos) const { return pos.x >= min.x && pos.x <= max.x && pos.y >= min.y && pos.y <= max.y; }

  const BoardManager& board;
  Vec2i min;
  Vec2i max;
  Vec2i size;
  std::vector<bool> taken;
  /// Bumped whenever a cell of that row or column is taken.
  std::vector<unsigned> rowVersions;
  std::vector<unsigned> columnVersions;
  /// By direction: right, left, up, down; then by row or column.
  std::array<std::vector<Walked>, 4> walked;
};

SpreadScan::SpreadScan(const BoardManager& board, Vec2i min, Vec2i max)
    : board(board),
      min(min),
      max(max),
      size(board.slots.Size()),
      taken(static_cast<size_t>(size.x * size.y)),
      rowVersions(static_cast<size_t>(size.y)),
      columnVersions(static_cast<size_t>(size.x)) {
  walked[0].resize(static_cast<size_t>(size.y));
  walked[1].resize(static_cast<size_t>(size.y));
  walked[2].resize(static_cast<size_t>(size.x));
  walked[3].resize(static_cast<size_t>(size.x));
}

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

bool SpreadScan::Carries(Vec2i pos) const {
  const SlotObject* cell = board.GetSlot(pos);
  return cell && ((cell->ExistSpread() && cell->IsSpreadable()) || IsTaken(cell->index));
}

void SpreadScan::Enter(const SlotObject& cell, bool alreadySpread) {
  if (!cell.IsSpreadable()) return;
  if (BlockPtr floor = cell.AnySpreadBlock(); floor && !alreadySpread) {
    if (!spreadBlock) spreadBlock = std::move(floor);
    alreadySpread = true;
  }
  if (!alreadySpread || cell.ExistSpread() || IsTaken(cell.index)) return;
  taken[static_cast<size_t>(cell.index.x * size.y + cell.index.y)] = true;
  ++rowVersions[static_cast<size_t>(cell.index.y)];
  ++columnVersions[static_cast<size_t>(cell.index.x)];
  spreadSlots.push_back(cell.info.get());
}

int SpreadScan::Walk(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread, const Join* join) {
  int steps = 0;
  for (Vec2i next = current + step; IsInArea(next) && !(takesShortCuts && HasLeftBoard(next, step));
       current = next, next += step, ++steps) {
    // The earlier walk began here, at a cell, so it carried on from this cell's state just as this one would.
    if (join && current == join->at && *join->version == join->since && checkCurrentSpreadSlot) break;
    if (checkCurrentSpreadSlot) alreadySpread = Carries(current);
    const SlotObject* cell = board.GetSlot(next);
    if (cell) Enter(*cell, alreadySpread);
    // A hole carries the state across.
    checkCurrentSpreadSlot = cell != nullptr;
  }
  return steps;
}

void SpreadScan::WalkStraight(Vec2i current, Vec2i step) {
  const bool isRow = step.y == 0;
  const int line = isRow ? current.y : current.x;
  // A line outside the board has no cell to take, nor a floor to give.
  if (line < 0 || line >= (isRow ? size.y : size.x)) return;
  const int from = isRow ? current.x : current.y;
  const int forward = isRow ? step.x : step.y;
  const unsigned& version = (isRow ? rowVersions : columnVersions)[static_cast<size_t>(line)];
  Walked& last =
      walked[static_cast<size_t>(isRow ? (step.x > 0 ? 0 : 1) : (step.y > 0 ? 2 : 3))][static_cast<size_t>(line)];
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
  SpreadScan scan(*this, min, max);
  ScanArea(scan, pos, xRange, yRange);
#ifndef NDEBUG
  SpreadScan beyond(*this, min, max);
  beyond.takesShortCuts = false;
  ScanArea(beyond, pos, xRange, yRange);
  if (beyond.spreadSlots != scan.spreadSlots || beyond.spreadBlock != scan.spreadBlock) {
    fmt::print(
        stderr,
        "a spread from {}x{} takes {} cells, and {} when its lines run on past the board and over earlier walks\n",
        pos.x, pos.y, scan.spreadSlots.size(), beyond.spreadSlots.size());
    std::abort();
  }
#endif

  const CrushInfo crush{.spreadBlock = scan.spreadBlock, .nearCrush = true};
  for (Slot* cell : scan.spreadSlots) StartRoutine(cell->Spread(crush, false));
}

}  // namespace Pebblegrid
