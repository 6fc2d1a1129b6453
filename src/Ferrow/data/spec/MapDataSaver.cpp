#include "Ferrow/data/spec/MapDataSaver.h"

#include "Ferrow/data/spec/DefaultSpecDataLoader.h"
#include "Platform/core/Log.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLevelExtension = ".bin";

std::string LevelFileName(int mapId, std::string_view extension) {
  return std::to_string(mapId) + std::string(extension);
}

/// A file of the level folder, persistent first and shipped second.
template <class T>
std::optional<T> LoadFromLevelFolder(const std::string& fileName) {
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
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    Log::Warning("The level folder {} cannot be made: {}", folder.string(), error.message());
    return false;
  }
  if (!data) return true;

  std::map<int, int> difficulties;
  bool written = true;
  for (const Pebblegrid::GameJsonData& level : *data) {
    if (level.tutorials.empty())
      difficulties[level.id] = level.difficulty;
    else
      difficulties.erase(level.id);
    written = DataEncryption::EncryptObjectToJsonFile(level, folder / LevelFileName(level.id, extension)) && written;
  }
  return DataEncryption::EncryptObjectToJsonFile(difficulties, folder / kDifficultiesFileName) && written;
}

std::optional<Pebblegrid::GameJsonData> MapDataLoader::Load(int mapId) {
  return LoadFromLevelFolder<Pebblegrid::GameJsonData>(LevelFileName(mapId, kLevelExtension));
}

std::optional<std::map<int, int>> MapDataLoader::LoadDifficulties() {
  return LoadFromLevelFolder<std::map<int, int>>(std::string(MapDataSaver::kDifficultiesFileName));
}
