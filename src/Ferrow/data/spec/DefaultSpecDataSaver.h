#pragma once

#include <string_view>

#include "Ferrow/data/spec/DataEncryption.h"
#include "Ferrow/data/spec/SpecDataSavePath.h"

/// Writes one design data file into the data folder, or, for the tool that builds the game, into the shipped folder.
class DefaultSpecDataSaver {
public:
  /// False, with a warning, when the file cannot be written; the file that was there stays whole.
  template <class T>
  static bool Save(const T& data, bool saveInAssetsFolder, std::string_view fileName) {
    const std::filesystem::path folder =
        saveInAssetsFolder ? SpecDataSavePath::AssetsSavePath() : SpecDataSavePath::PersistentDataSavePath();
    return DataEncryption::EncryptObjectToJsonFile(data, folder / fileName);
  }

  /// Deletes the data folder's design data, levels included, so that only the shipped copy is left.
  static void RemoveAllSavedSpecData();
};
