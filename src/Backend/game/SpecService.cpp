/*
 * Serves design tables out of JSON files and gives each a version number that follows its content.
 * `Read` is the one way to the files: it loads a single file for an ordinary table and puts the
 * level table together from many. A table that cannot be read travels as a `Table` without rows,
 * which keeps it apart from an empty one; `Version`, `Tables` and `Rows` each treat that case in
 * their own way. `Versions` reads every table and lets `Version` compare its digest with the one
 * in the database, which is written only on a change.
 */
#include "Backend/game/SpecService.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <ranges>
#include <set>

#include "Platform/storage/Files.h"

namespace Backend {

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLevelTable = "map_data";
constexpr std::string_view kFileExtension = ".json";
/// Below the level folder: the levels against the clock.
constexpr std::string_view kTimeLimitLevelFolder = "timed";
/// Below the level folder: the league's levels.
constexpr std::string_view kLeagueLevelFolder = "league";

/// Every table the game knows, in the order of its table record, so that the version list reads the same each time.
constexpr std::string_view kKnownTables[] = {"option",
                                             "map_data",
                                             "reward",
                                             "episode",
                                             "item",
                                             "job",
                                             "job_build",
                                             "localization",
                                             "mobile_version",
                                             "league",
                                             "shop",
                                             "shop_coin",
                                             "collect_reward",
                                             "album_story",
                                             "dialog",
                                             "interaction",
                                             "gatcha_reward",
                                             "pinyata_prob",
                                             "collection",
                                             "collection_event",
                                             "collection_misc",
                                             "collection_balloon_set",
                                             "dialog_localization",
                                             "dialog_localization_ja_de",
                                             "album_story_reward",
                                             "shop_period",
                                             "season_pass",
                                             "ranking_event_reward",
                                             "event_list",
                                             "continue_info",
                                             "attendance_reward",
                                             "comeback_reward",
                                             "collect_album",
                                             "collect_album_event",
                                             "shop_promotion"};

// Gives the SHA-256 of the text as 64 lower-case hex digits.
std::string Digest(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // `length` is set by the call, to 32 for SHA-256; the buffer has room for the longest digest
  // that OpenSSL offers.
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  // Two digits for each byte, with a leading zero where needed: 10 becomes "0a". Without it the
  // length would vary and different digests could print alike.
  for (unsigned int at = 0; at < length; ++at) hex += fmt::format("{:02x}", digest[at]);
  return hex;
}

/// The handlers run off the main thread, where the log is not theirs to use. The fault names the file.
void Complain(std::string_view fault) { fmt::print(stderr, "backend: {}\n", fault); }

// Keeps two outcomes apart: an empty array when there is no text to read, and nothing when reading
// or parsing fails. The fault is printed and goes no further, so one broken file does not stop the
// other tables.
std::optional<Json> ReadArray(const fs::path& file) {
  try {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) return Json::array();
    const JsonReader rows = JsonReader::Parse(*text, file.string());
    // Valid JSON of another shape, such as an object, is turned into a fault as well, which the
    // handler below catches.
    if (!rows.IsArray()) rows.Fail("is not a list of rows");
    return rows.Tree();
  } catch (const std::exception& error) {
    Complain(error.what());
    return std::nullopt;
  }
}

}  // namespace

struct SpecService::Table {
  std::string name;
  /// Nothing when the file is there but cannot be read.
  std::optional<Json> rows;
};

SpecService::SpecService(Database& database, fs::path tablesFolder, fs::path levelsFolder)
    : database(database), tablesFolder(std::move(tablesFolder)), levelsFolder(std::move(levelsFolder)) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_spec_versions (spec_name TEXT PRIMARY KEY, digest TEXT NOT NULL, "
      "version INTEGER NOT NULL)");
}

// Lists the known tables first, whether or not they have a file, and then the names of further
// files in the tables folder. The set sorts those, so their order does not hang on how the system
// lists the folder.
std::vector<std::string> SpecService::Names() const {
  std::vector<std::string> names(std::begin(kKnownTables), std::end(kKnownTables));
  std::set<std::string> extra;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty walk and no exception,
  // which leaves just the known names.
  for (const fs::directory_entry& entry : fs::directory_iterator(tablesFolder, error))
    if (entry.path().extension() == kFileExtension &&
        std::ranges::find(names, entry.path().stem().string()) == names.end())
      extra.insert(entry.path().stem().string());
  names.insert(names.end(), extra.begin(), extra.end());
  return names;
}

SpecService::Table SpecService::Read(const std::string& name) const {
  // Every table but the levels is one file. A "map_data.json" in the tables folder is thus never
  // read.
  if (name != kLevelTable) return {name, ReadArray(tablesFolder / (name + std::string(kFileExtension)))};

  // A level's place in the table follows its map type and then its id, whatever its file is called. The levels
  // against the clock and the league's are in folders of their own, as the tool server keeps them.
  struct Level {
    std::int64_t mapType = 0;
    std::int64_t id = 0;
    Json record;
  };
  std::vector<Level> levels;
  // The walk does not go into subfolders, so the two below the level folder are named as well. In
  // the first pass they turn up as entries and are skipped, not being regular files.
  for (const fs::path& folder :
       {levelsFolder, levelsFolder / kTimeLimitLevelFolder, levelsFolder / kLeagueLevelFolder}) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      if (!entry.is_regular_file() || entry.path().extension() != kFileExtension) continue;
      try {
        const JsonReader level = JsonReader::Parse(Files::Read(entry.path()).value_or(""), entry.path().string());
        // The map type may be missing and then counts as 0; the id is read as a required field.
        const std::optional<JsonReader> mapType = level.Find("map_type");
        levels.push_back({mapType ? mapType->Integer() : 0, level["id"].Integer(), level.Tree()});
      } catch (const std::exception& fault) {
        Complain(fault.what());
        // One bad level makes the whole table unreadable. Leaving out just that level would change
        // the digest and raise the version for a table with a gap in it.
        return {name, std::nullopt};
      }
    }
  }
  // Pairs compare by map type first, then id: (0, 12), (0, 30), (1, 5). The order is part of the
  // content that `Version` digests, so it must not depend on file names.
  std::ranges::stable_sort(levels, {}, [](const Level& level) { return std::pair(level.mapType, level.id); });
  Json rows = Json::array();
  for (Level& level : levels) rows.push_back(std::move(level.record));
  return {name, rows};
}

// Compares the content with the last one seen and counts up on a difference. A table seen for the
// first time gets 1, an edit gives 2, and undoing that edit gives 3, since only the latest digest
// is kept.
std::int64_t SpecService::Version(const Table& table) {
  const auto stored = database.Run("SELECT digest, version FROM game_spec_versions WHERE spec_name = ?",
                                   {std::string_view(table.name)});
  // A file that cannot be read keeps the version of its last good content.
  if (!table.rows) return stored.empty() ? 1 : std::stoll(stored[0][1]);
  // Taken from the parsed rows, not from the file's text, so changed spacing or line breaks do not
  // raise the version.
  const std::string digest = Digest(table.rows->dump());
  // An unchanged table returns here, before the write below.
  if (!stored.empty() && stored[0][0] == digest) return std::stoll(stored[0][1]);
  const std::int64_t version = stored.empty() ? 1 : std::stoll(stored[0][1]) + 1;
  database.Run(
      "INSERT INTO game_spec_versions (spec_name, digest, version) VALUES (?, ?, ?) ON CONFLICT (spec_name) DO UPDATE "
      "SET digest = excluded.digest, version = excluded.version",
      {std::string_view(table.name), std::string_view(digest), version});
  return version;
}

// Reads and digests every table at each call. The ids are places in the list, counted from 1: the
// known tables come first and keep theirs when another file is added.
Json SpecService::Versions() {
  Json list = Json::array();
  for (const std::string& name : Names())
    list.push_back({{"id", list.size() + 1}, {"spec_name", name}, {"version", Version(Read(name))}});
  return list;
}

// No list at all means every table, while a list that is given but empty means none and yields an
// empty object.
Json SpecService::Tables(const std::optional<std::vector<std::string>>& names) {
  const std::vector<std::string> known = Names();
  Json tables = Json::object();
  for (const std::string& name : names.value_or(known)) {
    // A name that was asked for twice is read and served once.
    if (std::ranges::find(known, name) == known.end() || tables.contains(name)) continue;
    // An unreadable table is left out here, so the caller can tell it from an empty one.
    if (Table table = Read(name); table.rows) tables[name] = std::move(*table.rows);
  }
  return tables;
}

// Here an unreadable table and an empty one look the same to the caller.
Json SpecService::Rows(const std::string& name) { return Read(name).rows.value_or(Json::array()); }

}  // namespace Backend
