#pragma once

#include <filesystem>
#include <string_view>

/// The two folders of the design data files. Downloaded tables are kept in the data folder's "spec/prod"; the copy
/// that ships with the game is in "SpecData/Prod" of the shipped folder, which the build writes and the game only
/// reads. Each has its levels in "map_data".
class SpecDataSavePath {
public:
  static std::filesystem::path PersistentDataSavePath();
  static std::filesystem::path AssetsSavePath();
  /// The folder of the files that ship beside the program: the setting "shippedAssetsFolder" when it is not empty,
  /// else "shipped" beside `content/`.
  static std::filesystem::path ShippedAssetsFolder();
  static std::filesystem::path MapDataPath(bool inAssetsFolder);

  static constexpr std::string_view kMapDataFolder = "map_data";
};
