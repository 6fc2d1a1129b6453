#pragma once

#include <array>
#include <string>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/DateTime.h"

/// What the level events read of the level being played: its start state, what is left of its moves and goals, and
/// the per-level counters. `FerrowIngameManager::LevelFacts` fills it from the level and the board.
struct AppEventLevelFacts {
  /// The id of the level being played.
  int levelId = 0;
  /// 3 for a league level.
  int difficulty = 0;
  /// The clear streak the level started with.
  int originSuccessCount = 0;
  int init_move = 0;
  int init_ccc = 0;
  int init_ccw = 0;
  /// Moves left.
  int moveCount = 0;
  /// The remaining count of each goal, in goal order; a level has up to four.
  std::vector<int> remainMissionCounts;
  /// The remaining goal cost, as the engine weighs it.
  int remainMissionCost = 0;
  /// The per-level counter "continueCount".
  int continueCount = 0;
  /// The chosen pre-boosters as three counts joined by commas, such as "1,0,2".
  std::string preboosterText;
  int activedPumbleGift = 0;
  /// Special pieces on the board now.
  int specialBlockCount = 0;
  /// Uses of Hammer, Darts, Roller and Shuffler in this level.
  std::array<int, 4> boosterUseCounts{};
  /// The per-level counters of special pieces, one per kind: made by the player, made by cascades, and fired.
  std::array<int, 5> userCreatedSpecials{};
  std::array<int, 5> autoCreatedSpecials{};
  std::array<int, 5> usedSpecials{};
  DateTime gameStartTime;

  static constexpr int kLeagueDifficulty = 3;

  bool IsLeagueLevel() const { return difficulty == kLeagueDifficulty; }
  int TotalRemainMissionCount() const;
  /// 0 for a goal the level does not have.
  int RemainMissionCount(int goal) const;
};
