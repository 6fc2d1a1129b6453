/*
 * Keeps each player's save as one JSON text in the table `game_saves` and folds uploads into it.
 * `Merge` checks the delta, compares its counter with the stored one, then takes each value over
 * whole or merges it row by row. `Merge` and `Set` both load the full record, change it in memory
 * and write it back through `Store`, which is where the size limit is applied. The user id is the
 * table's key and is left out of the text, so `Load` puts it back.
 */
#include "Backend/game/SaveStore.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Backend/game/Refusal.h"
#include "Backend/game/SaveRules.h"

namespace Backend {

using namespace Platform;

namespace {

constexpr std::string_view kSyncVersion = "sync_version";
// The save rules allow counters from 0 up, so even a first upload with counter 0 is newer than
// this.
constexpr std::int64_t kNeverSaved = -1;

/// The lists whose uploads hold only new and changed rows, with the fields that tell one row from another in each. A
/// list with no fields holds at most one row.
struct KeyedList {
  std::string_view name;
  std::vector<std::string_view> keyFields;
};
// A list that is not named here, such as `user_balloon_collect_list`, is replaced whole by an
// upload that holds it.
const KeyedList kKeyedLists[] = {
    {"user_item_list", {"item_id"}},
    {"user_episode_list", {"episode_id", "prop_id"}},
    {"user_collect_list", {}},
    {"user_shop_period_list", {"shop_id"}},
    {"user_season_pass_reward_list", {"season_pass_id", "is_season_pass"}},
};

/// The delta's array that names the lists it holds whole: each replaces the stored list, rows and order, so that rows
/// the game has let go of go here too.
constexpr std::string_view kWholeLists = "whole_lists";

/// Values that the server keeps and the game only reports back as it last heard them.
constexpr std::string_view kServerOwned[] = {"uid", "pay_count", "pay_total", "attendance_info",
                                             "guild_life_expire_timestamp"};

// Builds a text that is equal for two rows exactly when their key fields are. With `episode_id` 3
// and `prop_id` 12 it gives "3:12:"; without a `prop_id`, "3:null:". The colon keeps 1 and 23
// apart from 12 and 3. A list with no key fields gives the same empty key for every row, so a new
// row takes the place of the old one.
std::string RowKey(const Json& row, const KeyedList& list) {
  std::string key;
  for (const std::string_view field : list.keyFields) {
    const auto value = row.find(field);
    key += (value == row.end() ? "null" : value->dump()) + ':';
  }
  return key;
}

void MergeRows(Json& stored, const Json& changed, const KeyedList& list, const JsonReader& where) {
  if (!changed.is_array()) where.Fail("is not a list");
  // `Merge` passes `record[key]`, which is null when the save has no such list yet.
  if (!stored.is_array()) stored = Json::array();
  for (const Json& row : changed) {
    if (!row.is_object()) where.Fail("holds a row that is not an object");
    const std::string key = RowKey(row, list);
    // The search also sees rows added earlier in this loop, so of two rows with the same key in
    // one upload the later wins. A replaced row keeps its place in the list; a new one goes to the
    // end.
    const auto same = std::ranges::find_if(stored, [&](const Json& old) { return RowKey(old, list) == key; });
    if (same == stored.end())
      stored.push_back(row);
    else
      *same = row;
  }
}

}  // namespace

SaveStore::SaveStore(Database& database) : database(database) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_saves (uid INTEGER PRIMARY KEY, sync_version INTEGER NOT NULL, "
      "record TEXT NOT NULL)");
}

// `Store` overwrites, so calling this for an account that has a save resets it.
void SaveStore::Create(std::int64_t uid, std::string_view nickname) {
  Json record = Json::object();
  record["nickname"] = nickname;
  record[kSyncVersion] = kNeverSaved;
  Store(uid, record);
}

// An unknown user id is no error: it gives an object that holds nothing but "uid".
Json SaveStore::Load(std::int64_t uid) {
  const auto rows = database.Run("SELECT record FROM game_saves WHERE uid = ?", {uid});
  Json record = rows.empty() ? Json::object() : Json::parse(rows[0][0]);
  record["uid"] = uid;
  return record;
}

std::int64_t SaveStore::Merge(std::int64_t uid, const JsonReader& delta) {
  if (!delta.IsObject()) delta.Fail("is not an object");
  // Comes before any use of the values, so the code below can rely on their types.
  SaveRules::Check(delta);
  if (const auto sender = delta.Find("uid"); sender && sender->Integer() != uid)
    throw Refusal(Refusal::kForbidden, "the save is another player's");
  const std::int64_t version = delta[kSyncVersion].Integer();

  Json record = Load(uid);
  const std::int64_t stored = record.value(kSyncVersion, kNeverSaved);
  // An equal counter counts as old too, so an upload sent twice is merged once: with 7 stored, 5
  // and 7 both answer 7 and only 8 goes on.
  if (version <= stored) return stored;

  std::vector<std::string> wholeLists;
  if (const auto names = delta.Find(kWholeLists))
    for (const JsonReader& name : names->Elements()) {
      // Replacing a list needs its rows, so a name without the list itself is refused.
      if (!delta.Find(name.Text())) name.Fail("names a list the save does not hold");
      if (std::ranges::find(kServerOwned, name.Text()) != std::end(kServerOwned))
        name.Fail("names a list the server keeps");
      wholeLists.push_back(name.Text());
    }
  // `sync_version` is a member like the others and enters the record here by plain assignment.
  // `whole_lists` only steers the merge and is not stored; the server's own values are passed over
  // without an error, since the game may report them.
  for (const auto& [key, value] : delta.Members()) {
    if (key == kWholeLists) continue;
    if (std::ranges::find(kServerOwned, key) != std::end(kServerOwned)) continue;
    const auto list = std::ranges::find(kKeyedLists, key, &KeyedList::name);
    if (list == std::end(kKeyedLists) || std::ranges::find(wholeLists, key) != wholeLists.end())
      record[key] = value.Tree();
    else
      MergeRows(record[key], value.Tree(), *list, value);
  }
  Store(uid, record);
  return version;
}

// Leaves `sync_version` alone, so the game's next upload still counts as newer.
void SaveStore::Set(std::int64_t uid, std::string_view key, const Json& value) {
  Json record = Load(uid);
  record[key] = value;
  Store(uid, record);
}

void SaveStore::Delete(std::int64_t uid) { database.Run("DELETE FROM game_saves WHERE uid = ?", {uid}); }

void SaveStore::Store(std::int64_t uid, const Json& record) {
  Json kept = record;
  kept.erase("uid");
  // The limit applies to the text as it is stored, without "uid".
  const std::string text = kept.dump();
  if (text.size() > kMaxRecordBytes) {
    // Named by the field that holds the most of it, as every other refused save is.
    std::string largest;
    size_t largestBytes = 0;
    for (const auto& [key, value] : kept.items())
      if (const size_t bytes = value.dump().size(); bytes > largestBytes) {
        largest = key;
        largestBytes = bytes;
      }
    throw Refusal(Refusal::kBadRequest, fmt::format("{}: the save would grow to {} bytes, over its limit of {}",
                                                    largest, text.size(), kMaxRecordBytes));
  }
  // The counter column repeats the one in the record; both are written together here, and `Merge`
  // reads the record's.
  database.Run(
      "INSERT INTO game_saves (uid, sync_version, record) VALUES (?, ?, ?) ON CONFLICT (uid) DO UPDATE SET "
      "sync_version = excluded.sync_version, record = excluded.record",
      {uid, kept.value(kSyncVersion, kNeverSaved), std::string_view(text)});
}

}  // namespace Backend
