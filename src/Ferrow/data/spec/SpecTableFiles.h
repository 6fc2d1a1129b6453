#pragma once

#include <string>
#include <string_view>

#include "Ferrow/data/spec/DefaultSpecDataLoader.h"
#include "Ferrow/data/spec/DefaultSpecDataSaver.h"
#include "Ferrow/data/spec/MapDataSaver.h"
#include "Ferrow/data/spec/ResGetSpecAllData.h"

/// The files of the design tables, by the tables' keys.
namespace SpecTableFiles {

inline constexpr std::string_view kExtension = ".bin";
/// The version list of the tables.
inline constexpr std::string_view kVersionFileName = "version.bin";

/// A table's file: its key plus ".bin".
inline std::string FileName(std::string_view key) { return std::string(key) + std::string(kExtension); }

/// Writes one table of `ResGetSpecAllData` to its files: through the table's own saver when it has one, else as one
/// file. False, with a warning, when something could not be written.
template <class Row>
bool Save(std::string_view key, const ResGetSpecAllData::Table<Row>& table, bool saveInAssetsFolder) {
  using CustomSaver = typename SpecTableMarkers<Row>::CustomSaver;
  if constexpr (std::is_void_v<CustomSaver>)
    return DefaultSpecDataSaver::Save(table, saveInAssetsFolder, FileName(key));
  else
    return CustomSaver::Save(table, saveInAssetsFolder, FileName(key));
}

/// One table from its file, data folder first, or nothing when neither folder has a readable one.
template <class Row>
ResGetSpecAllData::Table<Row> Load(std::string_view key) {
  return DefaultSpecDataLoader::Load<std::vector<Row>>(FileName(key));
}

}  // namespace SpecTableFiles
