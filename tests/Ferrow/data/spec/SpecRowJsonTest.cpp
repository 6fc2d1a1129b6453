/*
 * Fixes how design rows and whole server replies pass between JSON and memory. Some row types have
 * their own reading rules, which take numbers from quoted text and let a badly typed text become
 * absent, while the other records use plain field matching and reject such input. Faults surface
 * as a FormatError whose message the tests search for the key or the reason. A reply also has to
 * keep apart a table that is empty and one that was not sent.
 */
#include <gmock/gmock.h>

#include "Ferrow/data/spec/ResGetSpecAllData.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

template <class Row>
Row ReadRow(std::string_view json) {
  return FromJson<Row>(json, "row");
}

// Runs the read and returns the message of its FormatError. If nothing is thrown, the returned
// text contains none of the expected fragments, so the check fails. Other exceptions pass through
// and fail the test themselves.
std::string ReadFailure(auto read) {
  try {
    read();
  } catch (const FormatError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(SpecRowJson, ReadsNumbersStrictlyAndTextsTolerantly) {
  // The nested album of 9 must not be mistaken for the row's own, and neither must the capitalised
  // one. The id arrives as quoted text and is still read as 7.
  const auto album = ReadRow<SpecCollectAlbum>(R"({"id":"7","Album":3,"extra":{"album":9},"title_name":12,
      "probability":"1,2,3","max_piece_count":-2})");
  EXPECT_EQ(album.id, 7);
  EXPECT_EQ(album.album, 1) << "a row without \"album\" belongs to the first album; names are case-sensitive";
  EXPECT_EQ(album.title_name, std::nullopt) << "a number in a text member makes it absent";
  EXPECT_EQ(album.probability, "1,2,3");
  EXPECT_EQ(album.max_piece_count, -2);

  EXPECT_EQ(ReadRow<SpecDialogData>(R"({"text":""})").text, "") << "empty is not absent";
  EXPECT_EQ(ReadRow<SpecDialogData>(R"({"text":null})").text, std::nullopt);
  EXPECT_EQ(ReadRow<SpecShop>(R"({"price":4.99})").price, 4.99f);
  EXPECT_EQ(ReadRow<SpecShop>(R"({"price":"4.99"})").price, 4.99f);
}

TEST(SpecRowJson, ANumberThatIsNotThereFailsNamingItsKey) {
  struct Case {
    std::string_view json;
    std::string_view fault;
  };
  // Null and empty text count as a missing number, and the message names the key. The last case is
  // 2 to the power of 32, one more than 32 bits can hold.
  const Case cases[] = {
      {R"({"album":null})", "album is not int value"},
      {R"({"reward_group_id":""})", "reward_group_id is not int value"},
      {R"({"album":"two"})", "\"two\" is not a number"},
      {R"({"album":1.5})", "expected a whole number"},
      {R"({"album":true})", "expected a number"},
      {R"({"album":4294967296})", "32 bits"},
  };
  for (const Case& c : cases)
    EXPECT_THAT(ReadFailure([&] { ReadRow<SpecCollectAlbum>(c.json); }), HasSubstr(c.fault)) << c.json;
  EXPECT_THAT(ReadFailure([] { ReadRow<SpecShop>(R"({"price":null})"); }), HasSubstr("price is not float value"));
  EXPECT_THAT(ReadFailure([] { ReadRow<SpecLeague>(R"({"end_datetime":null})"); }), HasSubstr("date"));
  // The text has the right shape, but February has no 30th, so the calendar is checked as well as
  // the format.
  EXPECT_THAT(ReadFailure([] { ReadRow<SpecLeague>(R"({"end_datetime":"2024-02-30T00:00:00"})"); }), HasSubstr("date"));
}

TEST(SpecRowJson, ReadsTheCoinShopKeyFromNamesAndNumbers) {
  struct Case {
    std::string_view id;
    ShopCoin expected;
  };
  // Both a name and a number are accepted, and the number may be quoted. Text that fits no member,
  // including a name in the wrong case, resets the key to its zero value.
  const Case cases[] = {
      {R"("InGameBooster_Hammer")", ShopCoin::InGameBooster_Hammer},
      {"5", ShopCoin::InGameBooster_Hammer},
      {R"("5")", ShopCoin::InGameBooster_Hammer},
      {R"("ingamebooster_hammer")", ShopCoin{}},
      {R"("Nothing")", ShopCoin{}},
  };
  for (const Case& c : cases) {
    SpecShopCoin row{.id = ShopCoin::Life_Max};
    // Doubled braces are how fmt writes a literal brace, so the case 5 becomes {"id":5}.
    Read(JsonReader::Parse(fmt::format(R"({{"id":{}}})", c.id), "row"), row);
    EXPECT_EQ(row.id, c.expected) << c.id;
  }
  // These two leave the key as it was, unlike unknown text, so the row has to start from a value
  // that can be recognised.
  for (const std::string_view kept : {"null", "5.5"}) {
    SpecShopCoin row{.id = ShopCoin::Life_Max};
    Read(JsonReader::Parse(fmt::format(R"({{"id":{}}})", kept), "row"), row);
    EXPECT_EQ(row.id, ShopCoin::Life_Max) << kept;
  }
}

TEST(SpecRowJson, WritesEveryFieldInOrder) {
  const SpecShopCoin coin{.id = ShopCoin::InGameBooster_Dart, .item_bundle = "", .price = 900};
  // Absent text is written as null and empty text as an empty string, so the difference survives.
  // Unset numbers are written as 0.
  EXPECT_EQ(ToJson(coin), R"({"id":6,"item_name":null,"item_bundle":"","reward_group_id":0,"price":900})");
  const SpecLeague league{.id = 3, .start_datetime = DateTime(2024, 3, 9, 17, 5, 30)};
  EXPECT_EQ(ToJson(league), R"({"id":3,"league_max_user_count":0,"random_seed":0,)"
                            R"("start_datetime":"2024-03-09T17:05:30","end_datetime":"0001-01-01T00:00:00"})");
  // The price must be written in its short form. Widened to double first, the float 4.99 would
  // come out as 4.98999977 and more digits.
  EXPECT_EQ(ToJson(SpecShop{.price = 4.99f}).find(R"("price":4.99,)") != std::string::npos, true);
}

TEST(SpecRowJson, RecordsWithoutTheirOwnFormUsePlainFieldMatching) {
  const auto calendar = ReadRow<SpecAttendanceReward>(
      R"({"id":2,"reward_extra":[{"day":1,"reward_group_id":40},{"day":7,"reward_group_id":41}],"end":99})");
  ASSERT_EQ(calendar.reward_extra.size(), 2u);
  EXPECT_EQ(calendar.reward_extra[1].reward_group_id, 41);
  EXPECT_EQ(calendar.end, 99);
  // Quoted numbers are refused here, while the album row above accepts them: the tolerance belongs
  // to the row type and not to the reader.
  EXPECT_THROW(ReadRow<SpecItem>(R"({"id":"4"})"), FormatError);
}

TEST(SpecRowJson, AReplyReplacesOnlyTheTablesItHolds) {
  // The shop_coin table is sent but empty, which differs from not being sent. Unknown columns and
  // unknown tables are skipped, so a newer server can add them.
  const auto reply = FromJson<ResGetSpecAllData>(
      R"({"shop":[{"id":1,"price":0.99,"unknown":"column"}],"shop_coin":[],"no_such_table":[1]})", "reply");
  ASSERT_TRUE(reply.shop);
  EXPECT_EQ(reply.shop->at(0).price, 0.99f);
  ASSERT_TRUE(reply.shop_coin);
  EXPECT_TRUE(reply.shop_coin->empty());
  int absent = 0;
  // Visits each table member of the reply and counts those without a value. With two tables sent,
  // 33 remain, so this number has to change when a table is added to the reply.
  ResGetSpecAllData::VisitFields([&](std::string_view, auto table) { absent += !(reply.*table).has_value(); });
  EXPECT_EQ(absent, 33);

  // One bad cell in the second row fails the whole reply, so a table is never taken over in part.
  EXPECT_THAT(ReadFailure([] { FromJson<ResGetSpecAllData>(R"({"reward":[{"id":1},{"grade":null}]})", "reply"); }),
              HasSubstr("grade is not int value"));
}

}  // namespace
