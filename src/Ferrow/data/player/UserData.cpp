/*
 * Loads, cleans, copies and writes the save record, and gives its rows the keys and equality by
 * which uploads find changes. Work on the whole record runs over the described fields. `FromJson`
 * refuses text that is not an object, while `FromServer` reads one field at a time and reports
 * those it had to reset. `ReadJson` and `FromServer` both finish by dropping faulty rows, since
 * the delta looks rows up by key.
 */
#include "Ferrow/data/player/UserData.h"

#include <fmt/format.h>

#include <set>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/player/RecordDelta.h"
#include "Platform/core/Log.h"

// A row refused here stays in the save; `RecordDelta::Delta` leaves it out of the upload, and its
// disappearance does not count as a lost row.
bool UserItemData_Real::IsSent() const {
  return item_id != static_cast<int>(ItemType::None) && item_id != static_cast<int>(ItemType::Max);
}

RowKey UserEpisodeData::GetDictionaryKeyValue() const { return fmt::format("{}:{}", episode_id, prop_id); }

UserCollectMissionData::UserCollectMissionData(int event_id, int group_id, int mission_id, int value, int status,
                                               int clear_gid, int clear_episode_id, std::string update_at)
    : updated_at(std::move(update_at)),
      collection_event_id(event_id),
      collection_group_id(group_id),
      collection_mission_id(mission_id),
      mission_value(value),
      status(status),
      clear_gid(clear_gid),
      clear_episode_id(clear_episode_id) {}

bool UserCollectMissionData::operator==(const UserCollectMissionData& other) const {
  return collection_event_id == other.collection_event_id && collection_group_id == other.collection_group_id &&
         collection_mission_id == other.collection_mission_id && mission_value == other.mission_value &&
         status == other.status && clear_gid == other.clear_gid && clear_episode_id == other.clear_episode_id;
}

// The track is part of the key, so step 4 has two rows, "4:0" and "4:1".
RowKey UserSeasonPassData::GetDictionaryKeyValue() const {
  return fmt::format("{}:{}", season_pass_id, is_season_pass);
}

RowKey UserAttendanceData::GetDictionaryKeyValue() const {
  return fmt::format("{}:{}:{}", attendance_id, day, reward_id);
}

// A field missing from `DESCRIBE` would silently keep its default value in the copy.
UserData::UserData(const UserData& other) { RecordDelta::CopyFields(*this, other); }

UserData& UserData::operator=(const UserData& other) {
  // Assignment puts new row objects in the lists, so a holder of an old row no longer sees the
  // live record.
  if (this != &other) RecordDelta::CopyFields(*this, other);
  return *this;
}

UserData UserData::FromJson(std::string_view text, std::string source) {
  const Platform::JsonReader json = Platform::JsonReader::Parse(text, std::move(source));
  // Null would read as a fresh record, and hide that the stored one was lost.
  if (!json.IsObject()) json.Fail("is not a save record");
  return Platform::Read<UserData>(json);
}

std::string UserData::ToJson() const { return Platform::ToJson(*this); }

namespace {

template <class Row>
void DropFaultyRows(std::vector<std::shared_ptr<Row>>& rows, std::string_view list) {
  const std::size_t before = rows.size();
  // Nulls go first, because the key check below dereferences every row.
  std::erase(rows, nullptr);
  // Lists sent whole may repeat a key: the runs of the weekly events all have "0", and this check
  // would leave just one.
  if constexpr (!IsSentWhole<Row>()) {
    std::set<RowKey> seen;
    std::erase_if(rows, [&](const auto& row) { return !seen.insert(row->GetDictionaryKeyValue()).second; });
  }
  if (rows.size() != before)
    Platform::Log::Warning("The save's {} held {} empty or repeated rows, which were left out", list,
                           before - rows.size());
}

}  // namespace

void ReadJson(const Platform::JsonReader& json, UserData& record) {
  if (!json.IsObject()) json.Fail("is not a save record");
  Platform::ReadFields(json, record);
  UserData::VisitFields([&](std::string_view key, auto field) {
    using Field = std::remove_cvref_t<decltype(record.*field)>;
    if constexpr (RecordDelta::detail::RowList<Field>::value) DropFaultyRows(record.*field, key);
  });
}

UserData UserData::FromServer(const Platform::JsonReader& json, std::vector<std::string>& unreadable) {
  if (!json.IsObject()) json.Fail("is not a save record");
  UserData record;
  VisitFields([&](std::string_view key, auto field) {
    const std::optional<Platform::JsonReader> member = json.Find(key);
    // An absent field keeps its default and is not named in `unreadable`.
    if (!member) return;
    try {
      Platform::Read(*member, record.*field);
    } catch (const Platform::FormatError&) {
      // Discards whatever the failed read left behind.
      record.*field = UserData().*field;
      unreadable.emplace_back(key);
    }
  });
  VisitFields([&](std::string_view key, auto field) {
    using Field = std::remove_cvref_t<decltype(record.*field)>;
    if constexpr (RecordDelta::detail::RowList<Field>::value) DropFaultyRows(record.*field, key);
  });
  return record;
}

void UserData::CopyFields(const UserData& from, const std::vector<std::string>& keys) {
  // The rows assigned below come from this temporary deep copy, so none stay shared with `from`.
  // Keys that match no field are ignored.
  const UserData copy(from);
  VisitFields([&](std::string_view key, auto field) {
    if (std::ranges::find(keys, key) != keys.end()) this->*field = copy.*field;
  });
}
