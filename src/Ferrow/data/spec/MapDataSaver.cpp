/*
 * Splits the level table into one file per level and reads single levels and indexes back. `Save`
 * makes the folders, then writes each level while it sorts the ids into three summaries by kind,
 * and writes those summaries last. Both directions build level paths with `LevelFileName`, so a
 * change there moves what is written and what is looked for together. The loader picks the folder
 * anew for each file, so a level and its index can come from different folders.
 */
#include "Ferrow/data/spec/MapDataSaver.h"

#include <algorithm>

#include "Ferrow/data/spec/DefaultSpecDataLoader.h"
#include "Platform/core/Log.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// `Load` looks for this extension only, so levels saved under a `fileName` with another one are
// not found by it.
constexpr std::string_view kLevelExtension = ".bin";

/// The file of a level below the level folder; a level against the clock or of the league is in the folder of its
/// kind, since those kinds number their levels apart from the story.
fs::path LevelFileName(int mapId, Pebblegrid::MapType mapType, std::string_view extension) {
  const fs::path name = std::to_string(mapId) + std::string(extension);
  // Story level 12 is "12.bin" and timed level 12 is "timed/12.bin", so equal ids do not overwrite
  // each other.
  switch (mapType) {
    case Pebblegrid::MapType::TimeLimit: return fs::path(MapDataSaver::kTimeLimitFolder) / name;
    case Pebblegrid::MapType::League: return fs::path(MapDataSaver::kLeagueFolder) / name;
    default: return name;
  }
}

/// A file of the level folder, persistent first and shipped second.
template <class T>
std::optional<T> LoadFromLevelFolder(const fs::path& fileName) {
  if (std::optional<T> kept =
          DataEncryption::DecryptJsonFromFile<T>(SpecDataSavePath::MapDataPath(false) / fileName, false))
    return kept;
  return DataEncryption::DecryptJsonFromFile<T>(SpecDataSavePath::MapDataPath(true) / fileName, true);
}

}  // namespace

bool MapDataSaver::Save(const std::optional<std::vector<Pebblegrid::GameJsonData>>& data, bool saveInAssetsFolder,
                        std::string_view fileName) {
  // The dot is kept: "map_data.bin" gives ".bin", and a name without a dot gives no extension.
  const size_t dot = fileName.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
  const fs::path folder = SpecDataSavePath::MapDataPath(saveInAssetsFolder);
  for (const fs::path& made : {folder, folder / kTimeLimitFolder, folder / kLeagueFolder}) {
    std::error_code error;
    fs::create_directories(made, error);
    if (error) {
      Log::Warning("The level folder {} cannot be made: {}", made.string(), error.message());
      return false;
    }
  }
  // An absent table leaves the indexes on disk untouched, while a table with no rows goes on and
  // replaces them with empty ones.
  if (!data) return true;

  std::map<int, int> difficulties;
  std::map<int, int> leagueDifficulties;
  std::vector<int> timeLimitIds;
  bool written = true;
  for (const Pebblegrid::GameJsonData& level : *data) {
    const auto mapType = static_cast<Pebblegrid::MapType>(level.map_type);
    if (mapType == Pebblegrid::MapType::TimeLimit) {
      // A repeated id keeps its first place: 4, 7, 4 gives 4, 7. The file of level 4 still gets
      // the later row.
      if (std::ranges::find(timeLimitIds, level.id) == timeLimitIds.end()) timeLimitIds.push_back(level.id);
    } else if (mapType == Pebblegrid::MapType::League) {
      leagueDifficulties[level.id] = level.difficulty;
    } else if (level.tutorials.empty()) {
      difficulties[level.id] = level.difficulty;
    } else {
      // An earlier row of the same id may have entered the index; its file is now replaced by a
      // tutorial level, so the entry has to go.
      difficulties.erase(level.id);
    }
    // The write stands left of `&&` so that it runs even after an earlier one failed; the result
    // is false once one file fails.
    written =
        DataEncryption::EncryptObjectToJsonFile(level, folder / LevelFileName(level.id, mapType, extension)) && written;
  }
  written = DataEncryption::EncryptObjectToJsonFile(timeLimitIds, folder / kTimeLimitListFileName) && written;
  written = DataEncryption::EncryptObjectToJsonFile(leagueDifficulties, folder / kLeagueListFileName) && written;
  return DataEncryption::EncryptObjectToJsonFile(difficulties, folder / kDifficultiesFileName) && written;
}

std::optional<Pebblegrid::GameJsonData> MapDataLoader::Load(int mapId, Pebblegrid::MapType mapType) {
  return LoadFromLevelFolder<Pebblegrid::GameJsonData>(LevelFileName(mapId, mapType, kLevelExtension));
}

std::optional<std::map<int, int>> MapDataLoader::LoadDifficulties() {
  return LoadFromLevelFolder<std::map<int, int>>(std::string(MapDataSaver::kDifficultiesFileName));
}

std::optional<std::map<int, int>> MapDataLoader::LoadLeagueDifficulties() {
  return LoadFromLevelFolder<std::map<int, int>>(std::string(MapDataSaver::kLeagueListFileName));
}

// `Save` writes this list even when it is empty, so an empty result means a table without such
// levels, and nothing means that neither folder gave a readable list.
std::optional<std::vector<int>> MapDataLoader::LoadTimeLimitList() {
  return LoadFromLevelFolder<std::vector<int>>(std::string(MapDataSaver::kTimeLimitListFileName));
}
