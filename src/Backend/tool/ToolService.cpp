/*
 * Serves level records and one default record per data set, where a data set is named by the
 * request's prefix. Levels read from the shipped files at construction form a base that stays
 * unchanged; saved levels go into the database and are laid over that base on loading. Requests
 * pass through Answer, which checks the prefix, parses the body and calls the operation, whose
 * returned JSON text becomes the envelope's data.
 */
#include "Backend/tool/ToolService.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <ranges>
#include <set>

#include "Platform/core/Record.h"
#include "Platform/core/Text.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"

namespace Backend {

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr int kSuccessCode = 200;
constexpr int kBadRequestCode = 400;
constexpr int kForbiddenCode = 403;
// Given to a data set that has saved no default yet; it is not written to the table.
constexpr const char* kFirstDynamicDefault =
    R"({"id":1,"percent":0,"AAAAA":1,"AABAA":1,"AAAA":1,"AABA":1,"ABAA":1,"AAA":1})";

int IntField(const JsonReader& record, std::string_view key) {
  return static_cast<int>(record[key].Integer(INT32_MIN, INT32_MAX));
}

// The sorted set makes the reading order independent of the file system, so with two clashing
// files it is the same one that gets reported on each start. A missing folder counts as empty.
std::set<fs::path> JsonFilesBelow(const fs::path& folder) {
  std::set<fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.insert(entry.path());
  return files;
}

/// The tool server answers every request that it reads with HTTP status 200; the envelope's code says how it went.
Reply Answered(int code, std::string_view message, std::string_view data) { return Envelope(200, code, message, data); }

// Doubled braces are fmt's escape for literal ones, so 7 gives {"id":7}.
std::string SavedAs(int id) { return fmt::format(R"({{"id":{}}})", id); }

}  // namespace

ToolService::Settings ToolService::Settings::FromSettings() {
  Settings settings{.prefixes = Text::Split(Platform::Settings::GetString("toolPrefixes"), ',', Text::Empties::Keep)};
  // The map tool of this installation uses its own.
  settings.prefixes.push_back(Platform::Settings::GetString("toolPrefix"));
  return settings;
}

ToolService::ToolService(Database& database, const fs::path& shippedLevels, Settings settings)
    : database(database), settings(std::move(settings)) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS tool_levels (prefix TEXT, map_type INTEGER, id INTEGER, record TEXT NOT NULL, "
      "PRIMARY KEY (prefix, map_type, id))");
  database.Run("CREATE TABLE IF NOT EXISTS tool_dynamic_defaults (prefix TEXT PRIMARY KEY, record TEXT NOT NULL)");

  for (const fs::path& file : JsonFilesBelow(shippedLevels)) {
    const JsonReader record = JsonReader::Parse(Files::Read(file).value_or(""), file);
    // emplace does not overwrite, and its `second` is false when the id is already there; that is
    // how a clash between two shipped files is noticed. The same id under another map type is no
    // clash.
    if (!shippedByMapType[IntField(record, "map_type")].emplace(IntField(record, "id"), record.Dump()).second)
      record.Fail("another file has the same map type and id");
  }
}

void ToolService::AddRoutes(Routes& routes) {
  const auto add = [&](const std::string& name, Operation operation) {
    // The handler keeps `this`, so the service has to outlive the routes.
    routes["POST /tool/" + name] = [this, operation](const Request& request) { return Answer(operation, request); };
  };
  add("loadData", &ToolService::LoadData);
  add("saveData", &ToolService::SaveData);
  add("loadDynamicDefault", &ToolService::LoadDynamicDefault);
  add("saveDynamicDefault", &ToolService::SaveDynamicDefault);
}

Reply ToolService::Answer(Operation operation, const Request& request) {
  // A request without a prefix is looked up as the empty one, which passes only if the settings
  // list an empty entry. The check comes before parsing, so an unknown data set is refused
  // whatever its body holds.
  const std::string prefix = request.query.contains("prefix") ? request.query.at("prefix") : "";
  if (std::ranges::find(settings.prefixes, prefix) == settings.prefixes.end())
    return Envelope(kForbiddenCode, kForbiddenCode, "the tool server keeps no such data set");
  try {
    return Answered(kSuccessCode, "", (this->*operation)(prefix, JsonReader::Parse(request.body, "request")));
  } catch (const FormatError& error) {
    return Answered(kBadRequestCode, error.what(), "null");
  }
}

std::string ToolService::LoadData(const std::string& prefix, const JsonReader& body) {
  const int mapType = IntField(body, "map_type");
  // A copy, so that one data set's saved levels do not leak into the base shared by the others.
  // With levels 1 and 2 shipped and 2 and 3 saved, the reply holds the shipped 1 and the saved 2
  // and 3. An unknown map type gives [].
  Levels levels = shippedByMapType.contains(mapType) ? shippedByMapType.at(mapType) : Levels();
  for (Database::Row& row :
       database.Run("SELECT id, record FROM tool_levels WHERE prefix = ? AND map_type = ?", {prefix, mapType}))
    levels[std::stoi(row[0])] = std::move(row[1]);
  return fmt::format("[{}]", fmt::join(std::views::values(levels), ","));
}

std::string ToolService::SaveData(const std::string& prefix, const JsonReader& body) {
  const int id = IntField(body, "id");
  const int mapType = IntField(body, "map_type");
  // The values follow the table's column order. Saving the same prefix, map type and id again
  // replaces the record, and the body is kept whole, including fields that are not read here.
  database.Run("REPLACE INTO tool_levels VALUES (?, ?, ?, ?)", {prefix, mapType, id, body.Dump()});
  return SavedAs(id);
}

std::string ToolService::LoadDynamicDefault(const std::string& prefix, const JsonReader&) {
  const auto rows = database.Run("SELECT record FROM tool_dynamic_defaults WHERE prefix = ?", {prefix});
  return rows.empty() ? kFirstDynamicDefault : rows[0][0];
}

// The table has one row per prefix, so a save replaces the previous default even under a different
// id; the id is read just for the reply.
std::string ToolService::SaveDynamicDefault(const std::string& prefix, const JsonReader& body) {
  const int id = IntField(body, "id");
  database.Run("REPLACE INTO tool_dynamic_defaults VALUES (?, ?)", {prefix, body.Dump()});
  return SavedAs(id);
}

}  // namespace Backend
