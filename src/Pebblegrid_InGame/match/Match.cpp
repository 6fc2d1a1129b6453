/*
 * Gives match patterns their shared tools: finding runs of adjoining cells in a group, and
 * building the result once a pattern has chosen its cells. Runs asked of a `ContinuousInfo` are
 * remembered there, while the static searches work them out each time. `Crush` divides the group
 * into taken and left-over pieces, and `Merge` adds to that the piece to be created.
 */
#include "Pebblegrid_InGame/match/Match.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/match/MatchPriortyData.h"
#include "Platform/core/KeptBlocks.h"

namespace Pebblegrid {

namespace {

/// Adds the positions beyond `pivot` to `run` for as long as they are in `pivots`, at most `count` unless that is -1.
template <class Run>
void AppendRun(Run& run, Vec2i pivot, const Match::Positions& pivots, Direction dir, int count = -1) {
  if (dir == Direction::None) return;
  const Vec2i step = Directions::DirectionToVector2Int(dir);
  // A count of 2 adds two cells and stops at 0. Starting from -1 the counter moves away from 0, so
  // only a gap ends the run.
  for (Vec2i at = pivot + step; count-- != 0 && pivots.contains(at); at += step) run.push_back(at);
}

}  // namespace

const Match::Run& Match::ContinuousInfo::GetContinuousPivots(Vec2i at, DirectionVector line) {
  static const Run none;
  if (line != DirectionVector::Horizontal && line != DirectionVector::Vertical) return none;
  // A row is known by its y and a column by its x. If row 0 holds cells at x 0, 1, 3 and 4 and 0,0
  // is asked first, a later request for 3,0 also gets the run of 0 and 1.
  Run& run = line == DirectionVector::Horizontal ? horizontalCash.Of(at.y) : verticalCash.Of(at.x);
  // A run that has been made holds at least `at`, so empty can only mean not asked for yet.
  if (run.empty()) {
    // The same run as the static search's, both ways along the line with `at` first, made in place. It cannot be
    // longer than the group.
    const bool across = line == DirectionVector::Horizontal;
    run.reserve(pivots.size());
    run.push_back(at);
    AppendRun(run, at, pivots, across ? Direction::Left : Direction::Up);
    AppendRun(run, at, pivots, across ? Direction::Right : Direction::Down);
  }
  return run;
}

Match::Run& Match::ContinuousInfo::Runs::Of(int line) {
  for (auto& [at, run] : lines)
    if (at == line) return run;
  // Adding a line can move the runs already stored, which is why references to them do not last.
  return lines.emplace_back(line, Run()).second;
}

// Returns a copy, so the caller's cells do not depend on the remembered runs.
Match::Cells Match::ContinuousInfo::FirstRowOfThree() {
  for (const Vec2i& at : pivots)
    if (const Run& row = GetContinuousPivots(at, DirectionVector::Horizontal); row.size() >= kMinPieces)
      return Cells(row.begin(), row.end());
  return {};
}

bool Match::ContinuousInfo::HoldsLineOrSquare() const {
  // The offsets below are written out for lines of three and would have to change with the
  // minimum.
  static_assert(kMinPieces == 3);
  const auto holds = [&](Vec2i at) { return pivots.contains(at); };
  // Each cell is tried as the left or lower end of a line, and as the lower left corner of a square.
  for (const Vec2i& at : pivots) {
    const bool right = holds(at + Vec2i(1, 0));
    const bool up = holds(at + Vec2i(0, 1));
    if ((right && holds(at + Vec2i(2, 0))) || (up && holds(at + Vec2i(0, 2))) ||
        (right && up && holds(at + Vec2i(1, 1))))
      return true;
  }
  return false;
}

SlotObject* Match::ContinuousInfo::SlotAt(Vec2i position) const {
  const auto found = std::ranges::find(slots, position, &SlotObject::index);
  return found == slots.end() ? nullptr : *found;
}

Match::Cells Match::GetContinuousPivots(Vec2i pivot, const Positions& pivots, Direction dir, int count) {
  Cells run;
  AppendRun(run, pivot, pivots, dir, count);
  return run;
}

Match::Cells Match::GetContinuousPivots(Vec2i pivot, const Positions& pivots, DirectionVector line,
                                        bool containsPivot) {
  Cells run;
  // The pivot is added without asking whether it is in `pivots`. The cells of one direction
  // follow, nearest first, then those of the other.
  if (containsPivot) run.push_back(pivot);
  for (const Direction dir : Directions::GetDirectionsInVector(line)) AppendRun(run, pivot, pivots, dir);
  return run;
}

// Cells without a piece are skipped, so the list can be shorter than `slots` and its indices need
// not agree with it.
std::vector<Lease<BlockObject>> Match::BlocksFromSlots(std::span<const Ref<SlotObject>> slots) {
  std::vector<Lease<BlockObject>> blocks;
  blocks.reserve(slots.size());
  for (const SlotObject* slot : slots)
    if (BlockObject* top = slot->Blocks.Top()) blocks.emplace_back(top);
  return blocks;
}

// Every position in `taken` must belong to the group, because the slot that `SlotAt` finds is read
// straight afterwards. Repeats are allowed: a row and a column of three that share a corner list
// six positions and yield five target slots.
MatchResultPtr Match::Crush(const ContinuousInfo& info, std::span<const Vec2i> taken) const {
  auto result = Platform::MakeSharedKept<Result>();
  result->priority = MatchPriortyData::GetMatchPriority(*this);

  Positions distinct;
  result->targetSlots.reserve(taken.size());
  for (const Vec2i& at : taken)
    if (distinct.insert(at)) result->targetSlots.emplace_back(info.SlotAt(at));
  result->targetBlocks = BlocksFromSlots(result->targetSlots);

  boost::container::small_vector<Ref<SlotObject>, 8> left;
  left.reserve(info.slots.size());
  // What the pattern did not take is reported too, in the group's order.
  for (SlotObject* slot : info.slots)
    if (!distinct.contains(slot->index)) left.emplace_back(slot);
  result->nonMatched = BlocksFromSlots(left);
  return result;
}

MatchResultPtr Match::Merge(const ContinuousInfo& info, std::span<const Vec2i> taken, std::optional<Vec2i> createAt,
                            std::string blockID, std::string blockParam) const {
  MatchResultPtr result = Crush(info, taken);
  result->type = MatchType::Merge;
  result->blockID = std::move(blockID);
  result->blockParam = std::move(blockParam);
  // Without a position to create at, `pivotSlot` stays as `Crush` left it.
  if (createAt) result->pivotSlot = info.SlotAt(*createAt);
  return result;
}

}  // namespace Pebblegrid
