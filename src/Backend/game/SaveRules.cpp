/*
 * Checks an uploaded save against tables that say which keys it may hold and what each value may
 * be. `Check` starts at the top-level table `kRecord`; `CheckObject` looks up each key of an
 * object in the given table and hands its value to `CheckValue`, which comes back to `CheckObject`
 * for the rows of a list. The rules are plain data, so allowing a new key means adding an entry,
 * not code. Nothing is stored or returned here: a broken rule leaves as an exception from the
 * reader of the value at fault.
 */
#include "Backend/game/SaveRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <span>

namespace Backend {

using namespace Platform;

namespace {

// 2^53, or 9007199254740992. A double holds every whole number up to this size, but 2^53 + 1
// already reads back as 2^53, so larger values could change on their way through JSON.
constexpr std::int64_t kLargestExactWhole = std::int64_t{1} << 53;
// Counted in bytes, not characters: a name in letters of three UTF-8 bytes each fits 21 of them.
constexpr size_t kMaxNicknameBytes = 64;
/// Dates and the stage mark are short.
constexpr size_t kMaxShortTextBytes = 64;

enum class Kind {
  /// A 32-bit number.
  Int,
  /// A 32-bit number that is never below 0.
  Count,
  /// A 64-bit number, as far as JSON carries it exactly.
  Long,
  /// Such a number that is never below 0.
  LongCount,
  Bool,
  /// Text or null.
  Text,
  Rows,
  /// Names of lists of rows of the record.
  ListNames,
};

// One allowed key and the rule for its value. `rowFields` only points at another table, so that
// table needs static storage, as the ones below have, and must be defined before the entry that
// names it.
struct Field {
  std::string_view key;
  Kind kind;
  /// Texts: the longest, in bytes. Rows: the fields of a row.
  std::span<const Field> rowFields = {};
  size_t maxBytes = kMaxShortTextBytes;
};

// `item_value` is the one number in the row tables that may pass 32 bits; like the balances, it
// may not go below 0.
constexpr Field kItemRow[] = {{"item_id", Kind::Int}, {"item_value", Kind::LongCount}};
constexpr Field kEpisodeRow[] = {{"episode_id", Kind::Int},
                                 {"prop_id", Kind::Int},
                                 {"build_state", Kind::Int},
                                 {"build_gid", Kind::Int},
                                 {"variation", Kind::Int}};
constexpr Field kCollectMissionRow[] = {{"updated_at", Kind::Text},
                                        {"created_at", Kind::Text},
                                        {"collection_event_id", Kind::Int},
                                        {"collection_group_id", Kind::Int},
                                        {"collection_mission_id", Kind::Int},
                                        {"mission_value", Kind::Int},
                                        {"status", Kind::Int},
                                        {"clear_gid", Kind::Int},
                                        {"clear_episode_id", Kind::Int}};
// The fields of `kCollectMissionRow`, except that a single `created_datetime` stands in place of
// `updated_at` and `created_at`. The order of the entries has no effect, as fields are found by
// key.
constexpr Field kCookieRow[] = {{"created_datetime", Kind::Text},   {"collection_event_id", Kind::Int},
                                {"mission_value", Kind::Int},       {"status", Kind::Int},
                                {"clear_gid", Kind::Int},           {"clear_episode_id", Kind::Int},
                                {"collection_group_id", Kind::Int}, {"collection_mission_id", Kind::Int}};
constexpr Field kBalloonRow[] = {{"created_datetime", Kind::Text},  {"collection_event_id", Kind::Int},
                                 {"mission_value", Kind::Int},      {"status", Kind::Int},
                                 {"clear_gid", Kind::Int},          {"clear_episode_id", Kind::Int},
                                 {"collect_balloon_id", Kind::Int}, {"year", Kind::Int},
                                 {"week_number", Kind::Int},        {"complete_count", Kind::Int}};
constexpr Field kShopRow[] = {{"shop_id", Kind::Int}, {"purchase_count", Kind::Int}, {"purchase_datetime", Kind::Text}};
constexpr Field kSeasonPassRow[] = {{"season_pass_id", Kind::Int},
                                    {"year", Kind::Int},
                                    {"month", Kind::Int},
                                    {"is_season_pass", Kind::Int},
                                    {"is_reward", Kind::Int}};
constexpr Field kAttendanceRow[] = {
    {"attendance_id", Kind::Int}, {"day", Kind::Int}, {"reward_id", Kind::Int}, {"received_timestamp", Kind::Int}};

/// Every key of the save record. The server's own ones ("uid", the purchases, the attendance, the guild's life
/// time-out) are checked as well, although an upload does not change them.
constexpr Field kRecord[] = {
    {"uid", Kind::Count},
    {"nickname", Kind::Text, {}, kMaxNicknameBytes},
    {"episode_id", Kind::Int},
    {"life", Kind::Count},
    {"life_expire_timestamp", Kind::Long},
    {"coin", Kind::Count},
    {"star", Kind::Count},
    {"gid", Kind::Int},
    {"league_gid", Kind::Int},
    {"try_count", Kind::Int},
    {"success_count", Kind::Int},
    {"pay_count", Kind::Int},
    {"pay_total", Kind::Int},
    {"is_season_pass", Kind::Int},
    {"season_pass_step", Kind::Int},
    {"season_pass_key", Kind::Int},
    {"is_continue", Kind::Int},
    {"sync_version", Kind::Count},
    {"user_item_list", Kind::Rows, kItemRow},
    {"user_episode_list", Kind::Rows, kEpisodeRow},
    {"user_collect_list", Kind::Rows, kCollectMissionRow},
    {"user_pumbles_collect_list", Kind::Rows, kCookieRow},
    {"user_balloon_collect_list", Kind::Rows, kBalloonRow},
    {"user_shop_period_list", Kind::Rows, kShopRow},
    {"user_season_pass_reward_list", Kind::Rows, kSeasonPassRow},
    {"attendance_info", Kind::Rows, kAttendanceRow},
    {"need_life_reduce_on_start", Kind::Bool},
    {"game_pause_timestamp", Kind::Long},
    {"guild_life_expire_timestamp", Kind::Int},
    {"dynamic_apply_level", Kind::Int},
    {"is_ftue_skip", Kind::Int},
    {"stage", Kind::Text},
    {"whole_lists", Kind::ListNames},
};

// Declared ahead because `CheckValue` and `CheckObject` call each other. No row table holds a
// field of kind `Rows`, so the nesting ends at the rows of a top-level list.
void CheckObject(const JsonReader& object, std::span<const Field> fields);

// The readers' results are dropped on purpose: each call is made for the type and range check that
// it does on the way.
void CheckValue(const JsonReader& value, const Field& field) {
  switch (field.kind) {
    case Kind::Int: value.Integer(INT32_MIN, INT32_MAX); return;
    case Kind::Count: value.Integer(0, INT32_MAX); return;
    case Kind::Long: value.Integer(-kLargestExactWhole, kLargestExactWhole); return;
    case Kind::LongCount: value.Integer(0, kLargestExactWhole); return;
    case Kind::Bool: value.Bool(); return;
    case Kind::Text:
      // Null is let through before the text is asked for. The limit itself is allowed: with 64, a
      // text of 64 bytes passes and one of 65 fails.
      if (!value.IsNull() && value.Text().size() > field.maxBytes)
        value.Fail(fmt::format("is longer than {} bytes", field.maxBytes));
      return;
    case Kind::Rows:
      for (const JsonReader& row : value.Elements()) CheckObject(row, field.rowFields);
      return;
    case Kind::ListNames:
      for (const JsonReader& name : value.Elements()) {
        // A name has to be a key of the record and also stand for rows: "user_item_list" passes,
        // while "coin" is a key but a count, so it is refused. The end is tested first, since
        // `list` may not be read there.
        const auto list = std::ranges::find(kRecord, name.Text(), &Field::key);
        if (list == std::end(kRecord) || list->kind != Kind::Rows) name.Fail("is not a list of rows of the save");
      }
      return;
  }
}

void CheckObject(const JsonReader& object, std::span<const Field> fields) {
  // Walks what the upload holds, not what the table lists, so a key that is absent goes unnoticed;
  // an upload may carry just the fields that changed. A key that the table lacks is an error and
  // is not skipped.
  for (const auto& [key, value] : object.Members()) {
    const auto field = std::ranges::find(fields, key, &Field::key);
    if (field == fields.end()) value.Fail("is not a field of the save");
    CheckValue(value, *field);
  }
}

}  // namespace

void SaveRules::Check(const JsonReader& delta) {
  CheckObject(delta, kRecord);
  // The walk above accepts a missing key, so the one key that an upload cannot do without is
  // looked up here on its own, and the value is dropped. Its range has been checked by then.
  delta["sync_version"];
}

}  // namespace Backend
