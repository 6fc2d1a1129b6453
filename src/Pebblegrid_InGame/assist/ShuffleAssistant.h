#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/match/Match.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

/// Rearranges a board on which no swap makes three in a line. If that cannot be done and no special is left to play,
/// the level is lost.
class ShuffleAssistant : public Component {
public:
  void Initialize();
  /// Makes every piece that leaves the board from now on put off the next check.
  void InitalizeEvent();
  void Clear();

  static bool IsNeedShuffle();
  /// Whether a neighbour's piece would make three in a line in this cell.
  static bool IsMatchableWhenSwap(SlotObject& slot);

  /// Deals the ordinary pieces anew around one planted move and raises `Shuffle`; does nothing on a busy board.
  /// `checkException` leaves the specials where they are, and `checkMatchCase` lets no match stand ready.
  Routine Shuffle(bool checkException, bool checkMatchCase);

  /// Cells of `list` that would be one swap away from the pattern if they held one colour; empty when there are none.
  /// With a key, none of them has such a piece beside it already. With `isPartnerListed`, the cell that the swap
  /// moves a piece into is one of `list` too, so that it holds a piece to swap with.
  static std::vector<SlotObject*> GetHintableSlots(const std::vector<SlotObject*>& list, const Match& matchType,
                                                   const std::optional<BlockKey>& key = {},
                                                   bool isPartnerListed = false);

private:
  Routine ShuffleCoroutine();
  /// On a board at rest: shuffles one without a move, or gives the play up when shuffling does not help.
  void CheckMoves();
  void Finish(bool wereMatchesAvoided);
  void GiveUp(bool isSpecialLeft);
  /// Puts the check off if a piece has left the board since it last looked, while it watches them: a blast's frame
  /// sends hundreds, and each would only put it off again. Everything that reads or changes the wait catches up first.
  void CatchUp();

  /// Seconds since the last check.
  float checkTime = 0;
  bool isShuffling = false;
  /// Shuffles in a row after which the board still had no move.
  int futileShuffles = 0;
  /// The count of pieces gone (`InGameManager::RaisedCount` of `DeSpawn`) when it last looked; empty while it does not
  /// watch them, from its start until the board is built. It watches on past the end of a play, whose pieces' leaving
  /// the next play's start forgets: nothing reads the wait in between.
  std::optional<std::uint64_t> departuresSeen;
};

}  // namespace Pebblegrid
