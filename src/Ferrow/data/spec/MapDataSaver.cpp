#include "Ferrow/data/spec/MapDataSaver.h"

#include <algorithm>

#include "Ferrow/data/spec/DefaultSpecDataLoader.h"
#include "Platform/core/Log.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLevelExtension = ".bin";

bool IsTimeLimit(int mapType) { return static_cast<Pebblegrid::MapType>(mapType) == Pebblegrid::MapType::TimeLimit; }

/// The file of a level below the level folder; a level against the clock is in the folder of its kind.
fs::path LevelFileName(int mapId, bool isTimeLimit, std::string_view extension) {
  const fs::path name = std::to_string(mapId) + std::string(extension);
  return isTimeLimit ? fs::path(MapDataSaver::kTimeLimitFolder) / name : name;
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
  const size_t dot = fileName.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
  const fs::path folder = SpecDataSavePath::MapDataPath(saveInAssetsFolder);
  for (const fs::path& made : {folder, folder / kTimeLimitFolder}) {
    std::error_code error;
    fs::create_directories(made, error);
    if (error) {
      Log::Warning("The level folder {} cannot be made: {}", made.string(), error.message());
      return false;
    }
  }
  if (!data) return true;

  std::map<int, int> difficulties;
  std::vector<int> timeLimitIds;
  bool written = true;
  for (const Pebblegrid::GameJsonData& level : *data) {
    const bool isTimeLimit = IsTimeLimit(level.map_type);
    if (isTimeLimit) {
      if (std::ranges::find(timeLimitIds, level.id) == timeLimitIds.end()) timeLimitIds.push_back(level.id);
    } else if (level.tutorials.empty()) {
      difficulties[level.id] = level.difficulty;
    } else {
      difficulties.erase(level.id);
    }
    written =
        DataEncryption::EncryptObjectToJsonFile(level, folder / LevelFileName(level.id, isTimeLimit, extension)) &&
        written;
  }
  written = DataEncryption::EncryptObjectToJsonFile(timeLimitIds, folder / kTimeLimitListFileName) && written;
  return DataEncryption::EncryptObjectToJsonFile(difficulties, folder / kDifficultiesFileName) && written;
}

std::optional<Pebblegrid::GameJsonData> MapDataLoader::Load(int mapId, Pebblegrid::MapType mapType) {
  return LoadFromLevelFolder<Pebblegrid::GameJsonData>(
      LevelFileName(mapId, mapType == Pebblegrid::MapType::TimeLimit, kLevelExtension));
}

std::optional<std::map<int, int>> MapDataLoader::LoadDifficulties() {
  return LoadFromLevelFolder<std::map<int, int>>(std::string(MapDataSaver::kDifficultiesFileName));
}

std::optional<std::vector<int>> MapDataLoader::LoadTimeLimitList() {
  return LoadFromLevelFolder<std::vector<int>>(std::string(MapDataSaver::kTimeLimitListFileName));
}
