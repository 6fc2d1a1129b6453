#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/MapType.h"

/// Writes the level table as one file per level, named by its id, beside an index of the levels' difficulties. A
/// level with a tutorial has a file but no place in the index. Files
/// of levels that an earlier table held stay; the index is replaced whole.
///
/// Levels against the clock share the table but have numbers of their own, so they go into a folder of their own
/// ("timed") and into a list of their own, in table order, instead of the difficulty index: the stopwatch plays them in
/// that order, and no league draws one. The league's levels likewise have a folder ("league") and an index of
/// their difficulties of their own: they are the only levels its rounds are drawn from.
class MapDataSaver {
public:
  /// The extension of `fileName` ("map_data.bin") is that of every file written. With no table, only the folder is
  /// made. False, with a warning, when a file cannot be written. When one id occurs twice, the later level wins.
  static bool Save(const std::optional<std::vector<Pebblegrid::GameJsonData>>& data, bool saveInAssetsFolder,
                   std::string_view fileName);

  static constexpr std::string_view kDifficultiesFileName = "difficulties.bin";
  static constexpr std::string_view kTimeLimitFolder = "timed";
  static constexpr std::string_view kTimeLimitListFileName = "timed_levels.bin";
  static constexpr std::string_view kLeagueFolder = "league";
  static constexpr std::string_view kLeagueListFileName = "league_levels.bin";
};

/// Reads one level, or the difficulty index, from the data folder first and the shipped folder second.
class MapDataLoader {
public:
  static std::optional<Pebblegrid::GameJsonData> Load(int mapId,
                                                      Pebblegrid::MapType mapType = Pebblegrid::MapType::Common);
  /// Level id to `Pebblegrid::DifficultyType` value.
  static std::optional<std::map<int, int>> LoadDifficulties();
  /// League level id to `Pebblegrid::DifficultyType` value.
  static std::optional<std::map<int, int>> LoadLeagueDifficulties();
  /// The ids of the levels against the clock, in table order.
  static std::optional<std::vector<int>> LoadTimeLimitList();
};
