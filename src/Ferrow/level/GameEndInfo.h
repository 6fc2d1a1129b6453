#pragma once

#include <optional>
#include <vector>

#include "Platform/core/Describe.h"
#include "Platform/core/OrderedMap.h"

/// The result of the current or last level, which the lobby's reward chain and the live events read after it. A new
/// one replaces it at every level start, so after a lost level the lobby finds nothing to grant.
struct GameEndInfo {
  /// The kinds of event points that a level can earn.
  DESCRIBED_NESTED_ENUM(EventType, TalentShow = 0, SeasonPass = 1, League = 2, BlockCollect = 3, PumblesCookie = 4,
                        /// Written by the lobby for its own win-streak display, never by the level.
                        Winning = 5, BalloonCollect = 6)

  /// The end-of-level bonus coins, which the lobby grants as they fly home. Only the lobby's `InitResetData`, after a
  /// login has replaced the player's data, sets this back to 0; nothing in the level does.
  int coinCount = 0;
  /// The streak-gift step this level was played with, 0 for none.
  int lastPumbleGiftStep = 0;
  /// Points won per event in this level. Walked in the order the kinds were first written, which is the order the
  /// lobby hands them on to the events.
  Platform::OrderedMap<EventType, int> eventCoinCount;
  /// The collect event that the level's `BlockCollect` pieces were gathered for, 0 when none ran at its start.
  int collectEventId = 0;
  /// Events that this level entered for the first time.
  std::vector<EventType> firstEnterEvent;

  /// The entry of that kind, when the level wrote one.
  std::optional<int> EventCoins(EventType type) const {
    const int* found = eventCoinCount.Find(type);
    return found ? std::optional<int>(*found) : std::nullopt;
  }
};
