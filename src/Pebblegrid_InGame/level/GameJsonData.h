#pragma once

#include <string>
#include <string_view>

#include "Platform/Prelude.h"

namespace Pebblegrid {

struct MapData;

/// The board of a stored level. Its texts are packed lists; docs/level-format.md gives their grammar.
struct MapJsonData {
  /// Throws a `FormatError` that names the field.
  static MapJsonData FromJson(std::string_view text);
  std::string ToJson() const;
  bool operator==(const MapJsonData&) const = default;

  int width = 0;
  int height = 0;
  std::string slots;
  std::string blocks;
  std::string globalGenerates;
  std::string generates;

  DESCRIBE(MapJsonData, width, height, slots, blocks, globalGenerates, generates)
};

/// A level as it is stored, shipped and sent.
struct GameJsonData {
  /// `source` names the text in the `FormatError` that a faulty one throws.
  static GameJsonData FromJson(std::string_view text, std::string source = "level");
  std::string ToJson() const;
  /// Parses the packed texts, afresh for every play. Throws a `FormatError` that names the field.
  MapData ConvertToData() const;
  bool operator==(const GameJsonData&) const = default;

  int id = 0;
  MapJsonData board;
  int moves = 0;
  /// A second move budget that the game may use instead; 0 for none.
  int moves_b = 0;
  std::string missions;
  std::string dynamic_balance;
  float dynamic_rate = 0;
  /// A `MapType`.
  int map_type = 0;
  std::string tutorials;
  /// A `DifficultyType`.
  int difficulty = 0;

  DESCRIBE(GameJsonData, id, board, moves, moves_b, missions, dynamic_balance, dynamic_rate, map_type, tutorials,
           difficulty)
};

}  // namespace Pebblegrid
