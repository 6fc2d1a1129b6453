#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Ferrow/data/spec/ResGetSpecAllData.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"

/// The owner of the design tables for the life of the process, with the indexes built from them and the look-ups
/// over them. Start-up's first frame makes it and loads the tables; until then every table is absent and every option
/// gives its built-in default.
///
/// The class is split by concern: this file's source holds the option table; the load and refresh of the tables and
/// the look-ups over them live beside it.
class SpecDataManager : public MonoSingleton<SpecDataManager> {
public:
  // The option table

  /// The value text of the "option" row whose key is exactly `optionID`. None when no row has that key, when the row
  /// has no value, or before the tables are loaded.
  static std::optional<std::string> GetOptionData(std::string_view optionID);
  /// Rebuilds the option index from the "option" table, walking it in order so that a later row of a key replaces an
  /// earlier one. Each load and refresh of the tables ends with it.
  void RebuildOptionIndex();

  /// The live tables.
  ResGetSpecAllData specData;
  /// The "option" rows by "option_id".
  std::map<std::string, SpecOptionData, std::less<>> dictOption;
};
