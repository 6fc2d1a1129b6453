#pragma once

#include "Backend/Database.h"
#include "Backend/Routes.h"
#include "Platform/core/Json.h"

namespace Backend {

/// Keeps the designers' levels, by data set, map type and id. Every data set starts as the shipped levels, and a saved
/// level hides the shipped one with its map type and id. Of a record it understands only those two fields. It serves
/// only the data sets that its setting names, so that nobody else's saves fill the database.
class ToolService {
public:
  struct Settings {
    /// The data sets served: "toolPrefixes", separated by commas (the empty one when it is empty), and the map tool's
    /// own "toolPrefix".
    std::vector<std::string> prefixes = {""};

    /// From the settings; call it on the main thread.
    static Settings FromSettings();
  };

  /// Reads the shipped levels; throws, naming the file, when one is faulty.
  ToolService(Database& database, const std::filesystem::path& shippedLevels, Settings settings);

  void AddRoutes(Routes& routes);

private:
  /// The text of each record, by id.
  using Levels = std::map<int, std::string>;
  /// Gives the JSON text of the reply's `data`. Throws a `FormatError` for a request that makes no sense.
  using Operation = std::string (ToolService::*)(const std::string& prefix, const Platform::JsonReader& body);

  Reply Answer(Operation operation, const Request& request);
  std::string LoadData(const std::string& prefix, const Platform::JsonReader& body);
  std::string SaveData(const std::string& prefix, const Platform::JsonReader& body);
  std::string LoadDynamicDefault(const std::string& prefix, const Platform::JsonReader& body);
  std::string SaveDynamicDefault(const std::string& prefix, const Platform::JsonReader& body);

  Database& database;
  Settings settings;
  std::map<int, Levels> shippedByMapType;
};

}  // namespace Backend
