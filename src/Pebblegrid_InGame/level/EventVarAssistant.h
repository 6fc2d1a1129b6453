#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

class Block;
struct EventInfo;

/// Named counters for one play, which the game reports when the level ends and may add its own to.
///
/// Specials are numbered 1 and 2 for the horizontal and vertical line, 3 for the missile, 4 for the bomb and 5 for the
/// colour special. Each has "total_create_sblock_N", "user_create_sblock_N", "nature_create_sblock_N" and
/// "total_used_sblock_N"; each colour has a counter such as "total_used_nblock_nr".
class EventVarAssistant : public Component {
public:
  /// Clears the counters and starts counting. Pieces already on the board do not count as created.
  void Initialize();

  void UpdateEventVar(std::string_view key, int value);
  void UpdateEventVarWithAdder(std::string_view key, int adder);
  /// 0 for a counter that was never set.
  int GetEventVar(std::string_view key) const;

  // For a subclass that keeps counters of its own; the board does not call them.
  virtual void AddLevelVariables() {}
  virtual void AddDynamicBalanceVariables() {}
  virtual void AddGameEndVariables() {}

protected:
  /// Counts the plain pieces used, by colour.
  virtual void AddNormalBlockVariable();
  /// Counts the specials created and used, by kind.
  virtual void AddSpecialBlockVariables();

private:
  /// What a piece that goes adds to the counters that the two above asked for.
  void CountGone(const EventInfo& event);
  /// Counts a used piece if it is a plain one, the long way: `CountGone`'s own short way finds a known colour.
  [[gnu::noinline]] void CountUsed(const Block& piece);
  /// Counts a special under one kind of count (created, by whom, used).
  [[gnu::noinline]] void CountSpecial(size_t count, const Block& piece);

  bool countsUsedSpecials = false;
  bool countsUsedColours = false;

  std::map<std::string, int, std::less<>> eventVars;
  /// The counters of used pieces in `eventVars`, by the colour's collect key. A counter stays where it is until
  /// `eventVars` is cleared, which clears these too.
  std::map<std::string, int*, std::less<>> usedNormalCounters;
  /// The counters of created and used specials in `eventVars`, by the kind of count and the special's number, found
  /// at the first of each; cleared with the others.
  std::array<std::array<int*, 5>, 4> specialCounters{};
  /// The same counters as `usedNormalCounters`, by colour, for plain pieces of that very class; cleared with them.
  std::array<int*, kBlockColorCount> usedColourCounters{};
};

}  // namespace Pebblegrid
