#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "Pebblegrid_InGame/board/Direction.h"
#include "Pebblegrid_InGame/match/MatchResult.h"
#include "Platform/core/Object.h"

namespace Pebblegrid {

class Block;

/// A match pattern: a shape that a group of equal pieces may hold, and what comes of it. Patterns keep no state.
class Match {
public:
  using Result = MatchResult;
  /// Grid positions, or offsets from one.
  using Cells = std::vector<Vec2i>;
  /// A group's run along a row or a column, with room for a long one in place.
  using Run = boost::container::small_vector<Vec2i, 8>;

  /// The fewest pieces that any pattern takes.
  static constexpr size_t kMinPieces = 3;

  /// Grid positions in the order they were added, each once. Like `OrderedSet`, but with room for a group's first
  /// cells in place, so that a search neither grows it a cell at a time nor asks the heap for a small group.
  class Positions {
  public:
    /// Returns whether the position is new.
    bool insert(Vec2i at) {
      if (contains(at)) return false;
      members.push_back(at);
      return true;
    }
    bool contains(Vec2i at) const { return std::ranges::find(members, at) != members.end(); }
    size_t size() const { return members.size(); }
    bool empty() const { return members.empty(); }
    auto begin() const { return members.begin(); }
    auto end() const { return members.end(); }

  private:
    static constexpr size_t kFirstRoom = 8;
    boost::container::small_vector<Vec2i, kFirstRoom> members;
  };

  /// One connected group of equal pieces. It is made for one check and must not outlive it.
  class ContinuousInfo {
  public:
    /// The horizontal or vertical run through `at`, which is listed first; empty for a diagonal.
    ///
    /// Runs are remembered by row and by column alone, so where a line holds two, every cell of it gets the one that
    /// was asked for first. That decides how ring-shaped groups match, and levels are tuned with it.
    /// It stays valid until a run of another row, or of another column, is asked for.
    const Run& GetContinuousPivots(Vec2i at, DirectionVector line);
    /// The horizontal run of the first cell that lies on one of three or more; empty when none does.
    Cells FirstRowOfThree();
    /// Whether three of the group's cells stand in a row or a column, or four in a square. Every pattern takes one of
    /// these, so a group without any matches nothing.
    bool HoldsLineOrSquare() const;
    /// The group's cell at that position, or null.
    SlotObject* SlotAt(Vec2i position) const;

    /// Where the search began.
    Vec2i pivot{0, 0};
    /// `pivot`, then the other cells in the order they were reached.
    Positions pivots;
    /// The piece that the group is equal to.
    const Block* origin = nullptr;
    /// The cell that this piece would leave in a trial swap, which stays out of the group.
    std::optional<Vec2i> fakeSwapPivot;
    /// The cells of `pivots`, in the same order.
    boost::container::small_vector<SlotObject*, 8> slots;

  private:
    /// The runs asked for, one a row (or a column) in the order asked; like an `OrderedMap`, with room for the lines of
    /// a group's first cells from the start.
    class Runs {
    public:
      /// The line's run, empty if it was not asked for before.
      Run& Of(int line);

    private:
      static constexpr size_t kFirstRoom = 4;
      boost::container::small_vector<std::pair<int, Run>, kFirstRoom> lines;
    };

    Runs horizontalCash;
    Runs verticalCash;
  };

  virtual ~Match() = default;

  virtual std::string_view MatchID() const = 0;
  /// Null when the group does not hold the shape.
  virtual MatchResultPtr GetResult(ContinuousInfo& info) const = 0;
  /// The shapes that one swap turns into this pattern, each as offsets from a further piece of the same colour.
  virtual std::vector<Cells> HintablePosition() const { return {}; }

  /// The positions beyond `pivot` for as long as they are in `pivots`, at most `count` of them unless that is -1.
  static Cells GetContinuousPivots(Vec2i pivot, const Positions& pivots, Direction dir, int count = -1);
  /// The same both ways along a line.
  static Cells GetContinuousPivots(Vec2i pivot, const Positions& pivots, DirectionVector line, bool containsPivot);
  /// The top piece of each cell that has one.
  static std::vector<Lease<BlockObject>> BlocksFromSlots(std::span<const Ref<SlotObject>> slots);

protected:
  /// A result that takes these cells of the group, each once.
  MatchResultPtr Crush(const ContinuousInfo& info, std::span<const Vec2i> taken) const;
  MatchResultPtr Merge(const ContinuousInfo& info, std::span<const Vec2i> taken, std::optional<Vec2i> createAt,
                       std::string blockID, std::string blockParam = {}) const;
};

}  // namespace Pebblegrid
