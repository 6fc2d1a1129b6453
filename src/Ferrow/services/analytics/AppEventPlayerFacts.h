#pragma once

#include <cstdint>
#include <optional>

#include "Ferrow/data/ItemType.h"
#include "Platform/core/OrderedMap.h"

/// What the analytics events read of the player's save and session, gathered in one place.
struct AppEventPlayerFacts {
  int userId = 0;
  int myRankIdx = 0;
  int level = 0;
  int leagueLevel = 0;
  std::int64_t remainUnlimitedLifeSecond = 0;
  int currentEpisode = 0;
  int coin = 0;
  int star = 0;
  int life = 0;
  int userPuTier = 0;
  int guildId = 0;
  int levelSuccessCount = 0;
  int levelTryCount = 0;
  /// Seconds counted by the one-second tick since the session began.
  int sessionSeconds = 0;
  bool isLoginSuccess = false;
  /// The win-streak event's group ranking, when the player is in one.
  std::optional<int> winningGroupRanking;
  /// The stored value of each item: a count, or for an unlimited kind the Unix second its time ends.
  Platform::OrderedMap<ItemType, std::int64_t> items;

  std::int64_t ItemCount(ItemType item) const { return items.ValueOr(item, 0); }

  /// The facts as they stand now.
  static AppEventPlayerFacts Current();
};
