#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "Pebblegrid_InGame/specials/BlockConverterStageEnd.h"
#include "Platform/core/Routine.h"

class IngameMoveCountPanel;

namespace Pebblegrid {

class BoardManager;

/// The end-of-level bonus as the game pays it: on top of the level's base coins, every special piece that goes off
/// after a clear is worth a few coins, which fly from the piece into the HUD's coin counter. Above a set level a tap
/// skips the show, never the coins: the total is fixed when the bonus ends and left in `GameEndInfo::coinCount`, for
/// the lobby to grant.
class FerrowBlockConverterStageEnd : public BlockConverterStageEnd {
public:
  /// Base coins by league (0 a normal game, 1 a league round) and by the level's difficulty (Normal, Hard, SuperHard).
  static constexpr std::array<std::array<int, 3>, 2> defaultClearCoinsByDifficulty{{{5, 20, 30}, {5, 20, 30}}};

  static constexpr int kDefaultClearCoinS1 = 2;
  static constexpr int kDefaultClearCoinS2 = 1;
  static constexpr int kDefaultClearCoinS3 = 3;
  static constexpr int kDefaultClearCoinS4 = 5;

  /// Makes this board's stage-end activation the game's bonus rather than the engine's plain one.
  static void BindTo(BoardManager& board);

  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  /// May run twice, when the waves end and again at a skipping tap. Unskipped, the bonus stays until the coins in the
  /// air have landed; skipped, it leaves at once. Either way the coins are counted once.
  void OnDespawn() override;

  /// Base coins plus the price of every special on the board now.
  void CalculateGameEndSpecialCoin();
  /// Adds the specials made from the moves left, and writes the larger of that sum and the counter's value.
  void CalculateTotalCoin();
  /// The coins that one fired special of this id pays; 0 for an id that is no special.
  int PriceOf(std::string_view blockId) const;

  /// Coins for one fired "S1", "S2", "S3" and "S4", read from the options at every start.
  int clearCoinS1 = kDefaultClearCoinS1;
  int clearCoinS2 = kDefaultClearCoinS2;
  int clearCoinS3 = kDefaultClearCoinS3;
  int clearCoinS4 = kDefaultClearCoinS4;
  int clearCoinByDifficulty = 0;
  int gameEndSpecialCoin = 0;
  /// The specials on the board when the bonus began.
  std::vector<Lease<BlockObject>> gameEndSpecialBlocks;
  Ref<IngameMoveCountPanel> moveCountPanel;

protected:
  void OnBlockCrush(BlockObject& block) override;
  void Update() override;

private:
  /// The options' prices, or the built-in ones where a row is missing.
  void ReadPrices();
  /// The level record's difficulty: the one being played in the Game scene, else the design data's current level.
  static int RecordDifficulty();
  Routine FlyCoins(std::string blockId, Vec3 screenStart);
  Routine DespawnWhenLanded();

  /// Set once the total is in `GameEndInfo`, so that a second despawn does not pay the planned specials again.
  bool isTotalCalculated = false;
  /// Set once an unskipped end has begun to wait for the coins in the air.
  bool isEnding = false;
  /// Coin fly-ins that have not yet added to the counter.
  int pendingFlights = 0;
};

}  // namespace Pebblegrid
