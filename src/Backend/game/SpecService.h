#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Backend/Database.h"
#include "Platform/core/Json.h"

namespace Backend {

/// Serves the design tables from their files: one readable JSON array per table in the tables folder, named after the
/// table, and the level table "map_data" from the level files. The files are read at every request, so an edit shows at
/// once. Each table has a version that goes up by one whenever its content changes, kept in the database so that it
/// only ever rises; a table without a file is an empty list.
class SpecService {
public:
  SpecService(Database& database, std::filesystem::path tablesFolder, std::filesystem::path levelsFolder);

  /// The version list: {"id", "spec_name", "version"} for every table.
  Platform::Json Versions();
  /// The tables named, as one object by table name; all of them when no names are given. A name that is no table, or
  /// whose file cannot be read, is left out.
  Platform::Json Tables(const std::optional<std::vector<std::string>>& names);
  /// The rows of one table; an empty list when it has no file or cannot be read.
  Platform::Json Rows(const std::string& name);

private:
  struct Table;
  std::vector<std::string> Names() const;
  Table Read(const std::string& name) const;
  std::int64_t Version(const Table& table);

  Database& database;
  std::filesystem::path tablesFolder;
  std::filesystem::path levelsFolder;
};

}  // namespace Backend
