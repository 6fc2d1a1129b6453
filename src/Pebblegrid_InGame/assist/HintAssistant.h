#pragma once

#include "Pebblegrid_InGame/assist/HintList.h"

namespace Pebblegrid {

/// Shows a player who has stalled one possible move after another.
class HintAssistant : public Component {
public:
  void Initialize();
  /// Makes every piece that leaves the board start the wait over.
  void InitializeEvent();
  /// Starts the wait over and forgets the moves, which ends a hint that is showing.
  void Clear();
  bool IsCurrentHintExist() const { return findFlag && hintList.IsHintExist(); }

  /// Every move of the board in a random order, and the special ones best first. It draws from the board's stream.
  HintList GetHintList();
  /// The moves between a cell and its upper and right neighbours.
  static std::vector<Hint> GetHint(SlotObject& slotA);

  bool isHintOn = true;

private:
  Routine HintCoroutine();
  Routine ShowHint();
  bool IsSuspended() const;

  /// Seconds of idling.
  float hintTime = 0;
  HintList hintList;
  /// Whether the board has been searched as it stands.
  bool findFlag = false;
};

}  // namespace Pebblegrid
