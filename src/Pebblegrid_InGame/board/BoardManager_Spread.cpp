#include "Pebblegrid_InGame/board/BoardManager.h"

namespace Pebblegrid {
namespace {

/// From this reach on, the eight lines from the centre leave gaps that further lines must cover.
constexpr int kWideAreaReach = 3;

/// Follows a blast's lines and gathers the cells that lie beyond a spreading floor on one of them. Holes are crossed;
/// a cell that cannot take the floor breaks its line.
struct SpreadScan {
  void RecursiveSpreadBlock(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread = false);
  bool Carries(const SlotObject* cell) const;
  void Enter(const SlotObject& cell, bool alreadySpread);

  const BoardManager& board;
  Vec2i min;
  Vec2i max;
  /// The first floor that was met.
  BlockPtr spreadBlock{};
  OrderedSet<Slot*> spreadSlots{};
};

bool SpreadScan::Carries(const SlotObject* cell) const {
  return cell && ((cell->ExistSpread() && cell->IsSpreadable()) || spreadSlots.contains(cell->info.get()));
}

void SpreadScan::Enter(const SlotObject& cell, bool alreadySpread) {
  if (!cell.IsSpreadable()) return;
  if (BlockPtr floor = cell.AnySpreadBlock(); floor && !alreadySpread) {
    if (!spreadBlock) spreadBlock = std::move(floor);
    alreadySpread = true;
  }
  if (alreadySpread && !cell.ExistSpread()) spreadSlots.insert(cell.info.get());
}

void SpreadScan::RecursiveSpreadBlock(Vec2i current, Vec2i step, bool checkCurrentSpreadSlot, bool alreadySpread) {
  const Vec2i next = current + step;
  if (next.x < min.x || next.x > max.x || next.y < min.y || next.y > max.y) return;
  if (checkCurrentSpreadSlot) alreadySpread = Carries(board.GetSlot(current));

  if (const SlotObject* cell = board.GetSlot(next)) {
    Enter(*cell, alreadySpread);
    RecursiveSpreadBlock(next, step, true);
  } else {
    RecursiveSpreadBlock(next, step, false, alreadySpread);
  }

  if (step.x == 0 || step.y == 0) return;
  RecursiveSpreadBlock(next, {step.x, 0}, true);
  RecursiveSpreadBlock(next, {0, step.y}, true);
}

}  // namespace

void BoardManager::AreaSpread(Vec2i pos, Vec2i xRange, Vec2i yRange) {
  SpreadScan scan{*this, pos + Vec2i(xRange.x, yRange.x), pos + Vec2i(xRange.y, yRange.y)};
  for (const Vec2i& step : {Vec2i(1, 0), {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
    scan.RecursiveSpreadBlock(pos, step, true);

  if (xRange.y >= kWideAreaReach) {
    const auto branchFromArm = [&](Vec2i arm, int reach, Vec2i first, Vec2i second) {
      for (int distance = 1; distance < reach; ++distance)
        for (const Vec2i& step : {first, second}) scan.RecursiveSpreadBlock(pos + arm * distance, step, false);
    };
    branchFromArm({1, 0}, xRange.y, {1, 1}, {1, -1});
    branchFromArm({-1, 0}, -xRange.x, {-1, 1}, {-1, -1});
    branchFromArm({0, 1}, yRange.y, {-1, 1}, {1, 1});
    branchFromArm({0, -1}, -yRange.x, {-1, -1}, {1, -1});
  }

  const CrushInfo crush{.spreadBlock = scan.spreadBlock, .nearCrush = true};
  for (Slot* cell : scan.spreadSlots) StartRoutine(cell->Spread(crush, false));
}

}  // namespace Pebblegrid
