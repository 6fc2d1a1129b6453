#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/level/DynamicBalanceInfo.h"
#include "Pebblegrid_InGame/level/Grid.h"
#include "Pebblegrid_InGame/level/TutorialInfo.h"

namespace Pebblegrid {

struct GameJsonData;

// Each of the small records below is also made from its entry in a level record. An empty entry gives an empty record
// and a faulty one throws a `FormatError`.

/// The pieces that a level puts on one cell, in the order they are created.
struct SlotsBlockData {
  SlotsBlockData() = default;
  SlotsBlockData(Vec2i index, std::string_view text);

  Vec2i index{0, 0};
  std::vector<BlockKey> blocks;
};

/// One row of the spawn table.
struct DropInfo {
  static constexpr int kUnlimited = -1;

  DropInfo() = default;
  explicit DropInfo(std::string_view text);
  /// For logs; not the stored form.
  std::string ToString() const;

  std::string id;
  std::string parameter;
  /// How many more may be spawned, or `kUnlimited`. It runs down during play.
  int count = 0;
  /// The weight in a spawner's draw.
  int rate = 0;
  /// Whether it may fill empty cells when the board is built.
  bool firstGenerate = false;
};
using DropInfoPtr = std::shared_ptr<DropInfo>;

/// A spawner: the cell that it feeds, the keys that it draws from, and those that it drops first.
struct SlotDropInfo {
  SlotDropInfo() = default;
  explicit SlotDropInfo(std::string_view text);

  Vec2i pos{0, 0};
  std::vector<BlockKey> blocks;
  std::vector<std::string> presets;
};

/// A goal: collect `count` pieces of this kind.
struct MissionInfo {
  MissionInfo() = default;
  explicit MissionInfo(std::string_view text);
  /// For logs; not the stored form.
  std::string ToString() const;

  std::string id;
  std::string parameter;
  int count = 0;
};

/// A parsed level. It serves one play, because the spawners use up its spawn table, which copies share.
///
/// Parsing checks only the grammar, so that the editor can open a level that is not playable yet; `ValidateLevel`
/// checks the rest.
struct MapData {
  /// The most columns or rows that a board may have.
  static constexpr int kMaxSide = 32;

  MapData() = default;
  /// Throws a `FormatError` that names the field.
  explicit MapData(const GameJsonData& record);

  /// The record's number, for messages about the level.
  int id = 0;
  int moves = 0;
  int moves_b = 0;
  Vec2i size{0, 0};
  /// The id of each cell's kind; empty for a hole. Both grids are empty when the record's text is.
  Grid<std::string> slots;
  Grid<SlotsBlockData> blocks;
  std::vector<DropInfoPtr> globalGenerates;
  std::vector<SlotDropInfo> generates;
  std::vector<MissionInfo> missions;
  DynamicBalanceInfo dynamicBalances;
  std::vector<TutorialInfo> tutorials;
  /// Picks the board's frame.
  int difficulty = 0;

private:
  Grid<std::string> StringTo2DArray(std::string_view text) const;
  static Grid<SlotsBlockData> ConvertBlockKey(const Grid<std::string>& grid);
  void ConvertGlobalGenerates(std::string_view text);
  void ConvertGenerates(std::string_view text);
  void ConvertMissions(std::string_view text);
  void ConvertDynamicBalance(std::string_view text);
  void ConvertTutorials(std::string_view text);
};

}  // namespace Pebblegrid
