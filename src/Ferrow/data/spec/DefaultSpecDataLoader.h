#pragma once

#include <optional>
#include <string_view>

#include "Ferrow/data/spec/DataEncryption.h"
#include "Ferrow/data/spec/SpecDataSavePath.h"

/// Reads one design data file: the downloaded copy in the data folder first, and when that is missing or unreadable,
/// the shipped copy.
class DefaultSpecDataLoader {
public:
  template <class T>
  static std::optional<T> Load(std::string_view fileName) {
    if (std::optional<T> kept =
            DataEncryption::DecryptJsonFromFile<T>(SpecDataSavePath::PersistentDataSavePath() / fileName, false))
      return kept;
    return DataEncryption::DecryptJsonFromFile<T>(SpecDataSavePath::AssetsSavePath() / fileName, true);
  }
};
