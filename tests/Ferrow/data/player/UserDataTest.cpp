/*
 * Checks the player record: its JSON form, the independence of its copies, and the delta worked
 * out between an old and a new record. FullRecord supplies known values, and the delta tests copy
 * it, change the copy and compare the two. That works only because a copy owns its rows; shared
 * rows would change on both sides and hide the difference. Row equality and row keys have tests of
 * their own, ahead of the delta tests.
 */
#include "Ferrow/data/player/UserData.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "Ferrow/data/player/RecordDelta.h"
#include "Platform/core/Json.h"

using Platform::FormatError;

namespace {

template <class Row, class... Args>
std::shared_ptr<Row> Make(Args... args) {
  // With no arguments the row is value-initialised, and the caller then fills in its fields by
  // name.
  return std::make_shared<Row>(args...);
}

/// A record with something in every field and every list.
UserData FullRecord() {
  UserData record;
  record.uid = 4021;
  record.nickname = "Wren";
  record.episode_id = 3;
  record.life = 4;
  // Past the 32-bit range, so both the field and its JSON number have to hold 64 bits.
  record.life_expire_timestamp = 1'700'000'000'123;
  // A negative amount has to come through the round trip with its sign.
  record.coin = -20;
  record.star = 7;
  record.gid = 58;
  record.league_gid = 12;
  record.try_count = 2;
  record.success_count = 5;
  record.pay_count = 1;
  record.pay_total = 499;
  record.is_season_pass = 1;
  record.season_pass_step = 9;
  record.season_pass_key = 31;
  record.is_continue = 1;
  record.sync_version = 40;
  // The copy and delta tests reach these rows by position: row 0 (item 7) is edited and row 1
  // (item 11) is erased, so their order matters.
  record.user_item_list = {Make<UserItemData_Real>(7, 3), Make<UserItemData_Real>(11, 1'800'000'000)};
  auto prop = Make<UserEpisodeData>();
  *prop = {.episode_id = 3, .prop_id = 12, .build_state = 1, .build_gid = 57, .variation = 2};
  record.user_episode_list = {prop};
  record.user_collect_list = {Make<UserCollectMissionData>(5, 2, 9, 14, 1, 58, 3, "2024.03.07 14:05:09")};
  auto cookie = Make<UserPumbleCookieData>();
  cookie->created_datetime = "2024-03-07 02:05:09";
  cookie->collection_event_id = 4;
  cookie->collection_group_id = 3;
  cookie->collection_mission_id = 3;
  record.user_pumbles_collect_list = {cookie};
  auto balloon = Make<UserBalloonCollectData>();
  balloon->collect_balloon_id = 2;
  balloon->year = 2024;
  balloon->week_number = 10;
  record.user_balloon_collect_list = {balloon};
  record.user_shop_period_list = {Make<UserShopGoodsData>(301, 2, "03/07/2024 14:05")};
  record.user_season_pass_reward_list = {Make<UserSeasonPassData>(17, 2024, 3, 1, 1)};
  record.attendance_info = {Make<UserAttendanceData>(5, 2, 88, 1'709'800'000)};
  record.need_life_reduce_on_start = true;
  record.game_pause_timestamp = 1'709'800'123;
  record.guild_life_expire_timestamp = 1'709'900'000;
  record.dynamic_apply_level = 40;
  record.is_ftue_skip = 1;
  return record;
}

TEST(UserDataTest, AFreshRecordIsANewPlayer) {
  const UserData record;
  EXPECT_EQ(record.uid, 0);
  EXPECT_EQ(record.nickname, "Player");
  EXPECT_EQ(record.gid, 1);
  EXPECT_EQ(record.league_gid, 1);
  EXPECT_EQ(record.sync_version, -1);
  EXPECT_EQ(record.coin, 0);
  // Absent is not the same as an empty string; an absent stage is written to JSON as null.
  EXPECT_FALSE(record.stage.has_value());
  EXPECT_TRUE(record.user_item_list.empty() && record.attendance_info.empty());
}

TEST(UserDataTest, RoundTripsThroughJsonKeepingAbsentApartFromEmpty) {
  UserData record = FullRecord();
  // Each pass puts the same value into a field of the record and a field of a row, as both must
  // tell absent, empty and filled text apart.
  for (const std::optional<std::string>& stage :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("stg")}) {
    record.stage = stage;
    record.user_collect_list[0]->created_at = stage;
    const std::string text = record.ToJson();
    const UserData back = UserData::FromJson(text);
    // A field that was written but not read back would fall to its default and alter the second
    // text, so this one comparison covers the whole record wherever FullRecord differs from the
    // defaults.
    EXPECT_EQ(back.ToJson(), text);
    EXPECT_EQ(back.stage, stage);
    EXPECT_EQ(back.user_collect_list[0]->created_at, stage);
  }
  // The server reads these keys as they stand.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(record.ToJson());
  EXPECT_EQ(json["life_expire_timestamp"], 1'700'000'000'123);
  // An ordered object compares its keys in sequence too, so item_id has to come before item_value.
  EXPECT_EQ(json["user_item_list"][0], nlohmann::ordered_json::parse(R"({"item_id":7,"item_value":3})"));
  // ordered_json keeps keys in the order they were written, which makes begin() the first one
  // written; plain json would sort them.
  EXPECT_EQ(json["user_pumbles_collect_list"][0].begin().key(), "created_datetime") << "the common fields come first";
  EXPECT_TRUE(json["need_life_reduce_on_start"].is_boolean());
  // The loop's last pass left this text in the record.
  EXPECT_EQ(json["stage"], "stg");
  EXPECT_TRUE(nlohmann::ordered_json::parse(UserData().ToJson())["stage"].is_null());
}

TEST(UserDataTest, ARecordFromAnOlderBuildKeepsNewValuesForTheKeysItLacks) {
  // The text also carries retired_key, which must be passed over without an exception.
  const UserData record = UserData::FromJson(
      R"({"uid":12,"coin":350,"gid":9,"user_item_list":[{"item_id":7,"item_value":2}],"retired_key":1})");
  EXPECT_EQ(record.uid, 12);
  EXPECT_EQ(record.coin, 350);
  EXPECT_EQ(record.gid, 9);
  ASSERT_EQ(record.user_item_list.size(), 1U);
  EXPECT_EQ(record.user_item_list[0]->item_value, 2);
  EXPECT_EQ(record.nickname, "Player");
  EXPECT_EQ(record.league_gid, 1);
  EXPECT_EQ(record.sync_version, -1);
  EXPECT_TRUE(record.user_episode_list.empty());
}

TEST(UserDataTest, NullFieldsKeepTheirValuesAndFaultyRowsAreLeftOut) {
  // Of the three item entries one remains: the null is dropped, and the second row for item 7
  // loses to the first, which leaves the value 2.
  const UserData record = UserData::FromJson(
      R"({"nickname":null,"user_item_list":[{"item_id":7,"item_value":2},null,{"item_id":7,"item_value":5}],
          "user_balloon_collect_list":[{"week_number":9},{"week_number":10}]})");
  EXPECT_EQ(record.nickname, "Player");
  ASSERT_EQ(record.user_item_list.size(), 1U) << "the upload tells rows apart by key, so the first one stays";
  EXPECT_EQ(record.user_item_list[0]->item_value, 2);
  EXPECT_EQ(record.user_balloon_collect_list.size(), 2U) << "runs all share one key and are kept";
}

TEST(UserDataTest, TextThatIsNotARecordIsRefused) {
  // Empty text, an array, a value of the wrong type, cut-off text and a bare null all raise the
  // same FormatError. Null is thus refused as a whole record, though it is tolerated as the value
  // of a field or as a row.
  for (const std::string_view text : {"", "[1,2]", "{\"coin\":\"many\"}", "{\"coin\":", "null"})
    EXPECT_THROW(UserData::FromJson(text), FormatError) << text;
}

// The lists hold shared pointers, so a memberwise copy would leave both records pointing at the
// same rows, and const on the original would not protect them.
TEST(UserDataTest, ACopySharesNoRowsWithTheOriginal) {
  const UserData original = FullRecord();
  UserData copy = original;
  copy.user_item_list[0]->item_value = 99;
  EXPECT_EQ(original.user_item_list[0]->item_value, 3);
  // Assignment is a separate function from copy construction and needs the same deep copy.
  UserData assigned;
  assigned = original;
  assigned.user_episode_list[0]->variation = 5;
  EXPECT_EQ(original.user_episode_list[0]->variation, 2);
}

TEST(UserDataTest, RowsCompareOnlyTheFieldsThatMatterToTheServer) {
  EXPECT_EQ(UserItemData_Real(7, 3), UserItemData_Real(7, 3));
  EXPECT_NE(UserItemData_Real(7, 3), UserItemData_Real(7, 2));
  // The two rows differ only in their time, which takes no part in equality; in the next pair 14
  // against 15 does.
  EXPECT_EQ(UserCollectMissionData(5, 2, 9, 14, 1, 58, 3, "2024.03.07 14:05:09"),
            UserCollectMissionData(5, 2, 9, 14, 1, 58, 3, "2024.03.08 09:00:00"));
  EXPECT_NE(UserCollectMissionData(5, 2, 9, 14, 1, 58, 3, ""), UserCollectMissionData(5, 2, 9, 15, 1, 58, 3, ""));
  EXPECT_EQ(UserShopGoodsData(301, 2, "03/07/2024 14:05"), UserShopGoodsData(301, 2, "04/01/2024 08:00"));
  EXPECT_NE(UserShopGoodsData(301, 2, ""), UserShopGoodsData(301, 3, ""));
  UserBalloonCollectData balloon;
  UserBalloonCollectData other = balloon;
  other.created_datetime = "2024-03-07 02:05:09";
  EXPECT_NE(balloon, other) << "the creation time tells runs apart";
  other = balloon;
  other.complete_count = 1;
  EXPECT_NE(balloon, other);

  const auto row = std::make_shared<UserPumbleCookieData>();
  const std::shared_ptr<UserPumbleCookieData> absent;
  // SameRow compares through the pointers: two absent rows are the same, one absent row never
  // equals a present one, and two separate objects with equal contents are the same.
  EXPECT_TRUE(SameRow(absent, absent));
  EXPECT_FALSE(SameRow(row, absent));
  EXPECT_FALSE(SameRow(absent, row));
  EXPECT_TRUE(SameRow(row, std::make_shared<UserPumbleCookieData>()));
  EXPECT_FALSE(Equals(*row, absent.get()));
}

// A row known by a single id has a number as its key, while a row known by several parts joins
// them with colons into text.
TEST(UserDataTest, RowKeysNameTheRowWithinItsList) {
  EXPECT_EQ(UserItemData_Real(7, 3).GetDictionaryKeyValue(), RowKey(7LL));
  UserEpisodeData prop;
  prop.episode_id = 3;
  prop.prop_id = 12;
  EXPECT_EQ(prop.GetDictionaryKeyValue(), RowKey("3:12"));
  // The key is made of the first and fourth arguments; the year and month are left out.
  EXPECT_EQ(UserSeasonPassData(17, 2024, 3, 1, 0).GetDictionaryKeyValue(), RowKey("17:1"));
  EXPECT_EQ(UserAttendanceData(5, 2, 88, 0).GetDictionaryKeyValue(), RowKey("5:2:88"));
  EXPECT_EQ(UserShopGoodsData(301, 0, "").GetDictionaryKeyValue(), RowKey(301LL));
}

nlohmann::ordered_json DeltaJson(const RecordDelta::Changes& delta) { return delta.json.Tree(); }

TEST(UserDataTest, TheDeltaHoldsChangedFieldsAndOnlyTheChangedRows) {
  const UserData old = FullRecord();
  UserData now = old;
  now.coin = 980;
  now.user_item_list[0]->item_value = 2;
  now.user_item_list.push_back(Make<UserItemData_Real>(0, 5));
  now.user_item_list.push_back(Make<UserItemData_Real>(16, 5));
  now.user_item_list.push_back(Make<UserItemData_Real>(8, 1));
  // The list held 7, 11, 0, 16, 8 and now holds 7, 0, 16, 8. Of these, only 7 (changed) and 8
  // (new) are expected in the delta.
  now.user_item_list.erase(now.user_item_list.begin() + 1);
  now.user_episode_list.clear();
  now.user_shop_period_list[0]->purchase_datetime = "05/01/2024 10:00";

  const RecordDelta::Changes delta = RecordDelta::Delta(old, now);
  const nlohmann::ordered_json json = DeltaJson(delta);
  EXPECT_TRUE(delta.isChanged);
  // uid and sync_version have not changed here but are sent all the same.
  EXPECT_EQ(json["uid"], 4021);
  EXPECT_EQ(json["sync_version"], 40);
  EXPECT_EQ(json["coin"], 980);
  // The tree is const, and operator[] on a const object must not be given a missing key, so
  // absence is tested with contains.
  EXPECT_FALSE(json.contains("star")) << "unchanged fields stay out";
  EXPECT_EQ(json["user_item_list"],
            nlohmann::ordered_json::parse(R"([{"item_id":7,"item_value":2},{"item_id":8,"item_value":1}])"))
      << "the changed and the new row, never None or Max";
  EXPECT_EQ(json["user_episode_list"], nlohmann::ordered_json::array()) << "every built prop left: the list goes whole";
  EXPECT_EQ(json["whole_lists"], nlohmann::ordered_json::parse(R"(["user_episode_list"])"))
      << "an item row that left is not reported; the server keeps it";
  // An empty array here means that no row changed, while the empty user_episode_list means that
  // every row left. Only the entry in whole_lists tells the two cases apart.
  EXPECT_EQ(json["user_shop_period_list"], nlohmann::ordered_json::array()) << "the time takes no part";
  EXPECT_EQ(json["attendance_info"].size(), 1U) << "sent whole";
  EXPECT_EQ(json["user_balloon_collect_list"].size(), 1U);
}

TEST(UserDataTest, ListsSentWholeAndAlwaysSentFieldsAreNoChangeOfTheirOwn) {
  const UserData old = FullRecord();
  UserData now = old;
  // None of the next three edits sets isChanged, yet the balloon and attendance rows still travel
  // in the JSON with their new contents.
  now.user_balloon_collect_list[0]->mission_value = 30;
  now.attendance_info.push_back(Make<UserAttendanceData>(6, 1, 90, 0));
  now.sync_version = 41;
  const RecordDelta::Changes delta = RecordDelta::Delta(old, now);
  EXPECT_FALSE(delta.isChanged);
  EXPECT_FALSE(DeltaJson(delta).contains("whole_lists")) << "no list lost a row, and an older server knows no such key";
  EXPECT_EQ(DeltaJson(delta)["user_balloon_collect_list"][0]["mission_value"], 30);
  EXPECT_EQ(DeltaJson(delta)["attendance_info"].size(), 2U);

  // This edit is the first to count, so isChanged turns true although the earlier edits are still
  // in place.
  now.stage = "stg";
  EXPECT_TRUE(RecordDelta::Delta(old, now).isChanged) << "absent and empty differ: null to text is a change";
  EXPECT_EQ(DeltaJson(RecordDelta::Delta(old, now))["stage"], "stg");
}

}  // namespace
