/*
 * Builds the design data paths by joining fixed folder names to the data folder or the shipped
 * folder, with `MapDataPath` adding the level folder to either.
 */
#include "Ferrow/data/spec/SpecDataSavePath.h"

#include "Platform/storage/Content.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"

using namespace Platform;
namespace fs = std::filesystem;

fs::path SpecDataSavePath::PersistentDataSavePath() { return DataFolder::Path() / "spec" / "prod"; }

fs::path SpecDataSavePath::AssetsSavePath() { return ShippedAssetsFolder() / "SpecData" / "Prod"; }

fs::path SpecDataSavePath::ShippedAssetsFolder() {
  const std::string folder = Settings::GetString("shippedAssetsFolder");
  // The setting is read at each call, so a changed value applies to the next path built.
  return folder.empty() ? Content::Folder().parent_path() / "shipped" : fs::path(folder);
}

fs::path SpecDataSavePath::MapDataPath(bool inAssetsFolder) {
  return (inAssetsFolder ? AssetsSavePath() : PersistentDataSavePath()) / kMapDataFolder;
}
