#pragma once

#include <cstdint>
#include <optional>

#include "Pebblegrid_InGame/assist/HintList.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

/// Shows a player who has stalled one possible move after another.
class HintAssistant : public Component {
public:
  void Initialize();
  /// Makes every piece that leaves the board from now on start the wait over.
  void InitializeEvent();
  /// Starts the wait over and forgets the moves, which ends a hint that is showing.
  void Clear();
  bool IsCurrentHintExist() const { return findFlag && !IsClearDue() && hintList.IsHintExist(); }

  /// Every move of the board in a random order, and the special ones best first. It draws from the board's stream.
  HintList GetHintList();
  /// The moves between a cell and its upper and right neighbours.
  static std::vector<Hint> GetHint(SlotObject& slotA);

  bool isHintOn = true;

private:
  Routine HintCoroutine();
  Routine ShowHint();
  bool IsSuspended() const;
  /// Whether a piece has left the board since it last looked, while it watches them. A blast's frame sends hundreds,
  /// and each would only start the wait over again: so the wait starts over when it is next looked at, and everything
  /// that reads or changes it catches up first.
  bool IsClearDue() const;
  void CatchUp();

  /// The count of pieces gone (`InGameManager::RaisedCount` of `DeSpawn`) when it last looked; empty while it does not
  /// watch them, from its start until the board is built. It watches on past the end of a play, whose pieces' leaving
  /// the next play's start forgets: nothing reads the wait in between.
  std::optional<std::uint64_t> departuresSeen;

  /// Seconds of idling.
  float hintTime = 0;
  HintList hintList;
  /// Whether the board has been searched as it stands.
  bool findFlag = false;
};

}  // namespace Pebblegrid
