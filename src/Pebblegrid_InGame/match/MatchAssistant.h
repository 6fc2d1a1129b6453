#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>

#include "Pebblegrid_InGame/match/Match.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

class Mix;

/// Finds groups of equal pieces and carries out their matches, at once after a swap or a moment after a landing.
class MatchAssistant : public Component {
public:
  /// The pieces equal to `block` that connect to `pivot`, which belongs to the group whatever it holds. Nothing when
  /// the board has no cell there, or when the group would hold fewer than `Match::kMinPieces` cells and so match
  /// nothing: a group that small is told from the cells next to `pivot` and theirs, without a search.
  static std::optional<Match::ContinuousInfo> GetMatchableSlotInfo(Vec2i pivot, const Block& block,
                                                                   std::optional<Vec2i> fakeSwapPivot, bool stableCheck,
                                                                   bool searchableCheck);
  /// The first spreading piece in these cells, or null.
  static std::shared_ptr<Block> GetSpreadBlock(std::span<const Ref<SlotObject>> slots);
  /// While one lives, nothing on the board may change, as in a search of every possible swap: which plain piece each
  /// cell would add to a group is read once, and the group searches of plain pieces asked meanwhile read it from there.
  class StillBoard {
  public:
    StillBoard();
    ~StillBoard();
    StillBoard(const StillBoard&) = delete;
    StillBoard& operator=(const StillBoard&) = delete;

  private:
    const void* outer;
  };

  /// False when a plain piece moved into `cell` from its own would join fewer than `Match::kMinPieces` cells there, or
  /// a group with no line of three or square of four, as a trial swap asks, so that no trial there can match; told
  /// from what a board standing still showed. True when it might, and whenever no board stands still.
  static bool MayGroup(const SlotObject& cell, const Block& piece);
  /// `SlotObject::IsSwapable`, read once a cell while a board stands still: the move search asks it of every pair.
  static bool IsSwapable(const SlotObject& cell);
  /// A new combination for two pieces that are swapped, or null when they have none.
  static std::shared_ptr<Mix> GetMixType(const BlockObject* a, const BlockObject* b);

  /// Crushes or merges the match's pieces and raises `Match`. Does nothing for no match.
  void MatchSlot(const MatchResultPtr& match, SlotObject* pivot, bool isUserInput);
  /// Looks for a match at an ordinary piece after `delay` seconds, if it is still in its cell by then. With
  /// `isUpBlockCheckOn` it leaves the match to an equal piece above that is landing too, so the longer run is found.
  void MatchBlock(BlockObject* block, float delay, bool isUpBlockCheckOn);
  void RetryNonMatchedBlocks(std::span<const Lease<BlockObject>> blocks);

  /// Board positions, each at most once, told apart in a step however many there are: a large board's landings put
  /// hundreds in at once.
  class PendingCells {
  public:
    /// Returns whether the position is new.
    bool insert(Vec2i at);
    bool erase(Vec2i at);
    bool contains(Vec2i at) const { return Inside(at) && marks[IndexOf(at)]; }
    /// Whether one stands in the same column higher up.
    bool AnyAbove(Vec2i at) const;
    bool empty() const { return count == 0; }
    void clear();

  private:
    bool Inside(Vec2i at) const { return at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y; }
    size_t IndexOf(Vec2i at) const { return static_cast<size_t>(at.x * size.y + at.y); }

    Vec2i size{0, 0};
    std::vector<bool> marks;
    size_t count = 0;
  };

  /// The cells whose check is pending. The board is not stable until there are none.
  PendingCells delayMatchSlot;

private:
  struct LandingCheck;
  struct LandingBatch;
  struct LandingTrace;
  enum class LandingNext : std::uint8_t;

  static void CrushBlocks(MatchResult& match);
  Routine MergeBlocks(MatchResultPtr data, Ref<SlotObject> pivot, bool isUserInput);
  /// Runs the checks asked for one after another while nothing else started a routine, each with its own waits, in
  /// the order they were asked for: the order in which routines of their own, started in turn, would have run them.
  /// Landings ask for hundreds of checks in a frame, and a routine each costs more than most checks.
  Routine RunLandingChecks(Lease<BlockObject> block, float delay, bool isUpBlockCheckOn);
  /// Takes the check into `batch` and runs its first step, up to its first wait.
  void TakeLandingCheck(LandingBatch& batch, Lease<BlockObject> block, float delay, bool isUpBlockCheckOn);
  /// Runs the step that the check's wait was for, and says what it waits for next.
  LandingNext StepLandingCheck(const LandingCheck& check);
#ifndef NDEBUG
  /// In checked builds each check also has a routine of its own that waits as the check does, and stops the program
  /// when the check was not run in the frames, or in the turn among the others, in which that routine wakes.
  Routine ShadowLandingCheck(std::shared_ptr<LandingTrace> trace);
  /// The steps run in a frame, and by which check, until the routines beside them wake.
  std::deque<std::pair<std::int64_t, const LandingTrace*>> landingSteps;
#endif

  /// The batch that the next check may join, while the count of routines started stays at `openBatchMark`.
  LandingBatch* openBatch = nullptr;
  RoutineHandle openBatchRoutine;
  std::uint64_t openBatchMark = 0;
};

}  // namespace Pebblegrid
