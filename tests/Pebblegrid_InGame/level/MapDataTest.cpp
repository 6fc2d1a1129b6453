/*
 * Checks how a level's JSON becomes MapData, where most fields are strings packed with their own
 * separators. Parse runs both steps, from text to GameJsonData and from there to the unpacked
 * data, and a bad record ends in a FormatError that names the field. The tests cover a full level,
 * a nearly empty one, the defaults of the dynamic balance and a list of malformed records.
 */
#include "Pebblegrid_InGame/level/MapData.h"

#include <gmock/gmock.h>

#include "Pebblegrid_InGame/level/GameJsonData.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using MoveType = TutorialInfo::MoveType;

MapData Parse(std::string_view json) { return GameJsonData::FromJson(json).ConvertToData(); }

TEST(MapData, ReadsEveryPackedField) {
  const MapData level = Parse(R"({"moves": 20, "moves_b": 25, "difficulty": 3, "missions": "N:R:15,O1::4",
    "board": {"width": 2, "height": 3, "slots": "N,N,T,,S,N", "blocks": ",F1:2|N:R:x,,,,S2:",
              "globalGenerates": "N:R:10:-1:1,N:Y:7:5:2", "generates": "1:2-N:R-N:Y|N:B-S2|x,0:1-N:R|"},
    "tutorials": "3,4::4,4-3,4-R/-2,2-/-1,0,9-4-Tip-0.25"})");

  // Cells are listed column by column from y = 0, so entry number x * height + y belongs to (x,
  // y). With height 3, (1, 1) is entry 4, the "S", and (1, 0) is entry 3, the blank.
  EXPECT_EQ(std::tuple(level.moves, level.moves_b, level.difficulty), std::tuple(20, 25, 3));
  EXPECT_EQ(level.slots[Vec2i(1, 1)], "S");
  EXPECT_EQ(level.slots[Vec2i(1, 0)], "");
  // A bar stacks several pieces in one cell, and a third part such as the "x" of "N:R:x" is
  // dropped.
  EXPECT_THAT(level.blocks[Vec2i(0, 1)].blocks, ElementsAre(BlockKey("F1", "2"), BlockKey("N", "R")));
  EXPECT_THAT(level.blocks[Vec2i(1, 2)].blocks, ElementsAre(BlockKey("S2", "")));
  // The two numbers change places: the text has 10 before -1, the struct -1 before 10. Of the last
  // parts, 1 reads as true and 2 as false.
  EXPECT_THAT(*level.globalGenerates.at(0), FieldsAre("N", "R", -1, 10, true));
  EXPECT_THAT(*level.globalGenerates.at(1), FieldsAre("N", "Y", 5, 7, false));
  // Two bars split a record into keys with their cell, a second list, and a rest that is ignored.
  // A bar with nothing after it leaves one empty string in the second list, not an empty list.
  EXPECT_THAT(level.generates, ElementsAre(FieldsAre(Vec2i(1, 2), ElementsAre(BlockKey("N:R"), BlockKey("N:Y")),
                                                     ElementsAre("N:B", "S2")),
                                           FieldsAre(Vec2i(0, 1), ElementsAre(BlockKey("N:R")), ElementsAre(""))));
  EXPECT_THAT(level.missions, ElementsAre(FieldsAre("N", "R", 15), FieldsAre("O1", "", 4)));
  // Slashes part the records. Empty cells between colons are skipped, a missing move becomes X, a
  // missing time becomes 1, and the "9" after "1,0" is ignored.
  EXPECT_THAT(level.tutorials, ElementsAre(TutorialInfo{{{3, 4}, {4, 4}}, {3, 4}, MoveType::R, 1, ""},
                                           TutorialInfo{{}, {2, 2}, MoveType::X, 1, ""},
                                           TutorialInfo{{}, {1, 0}, MoveType::N, 0.25f, "Tip"}));
  EXPECT_EQ(level.tutorials[0].ToString(), "3,4:4,4-3,4-R--1");
}

TEST(MapData, TheEditorsEmptyLevelParses) {
  const MapData level = Parse(R"({"board": {"width": 9, "height": 9}})");
  EXPECT_EQ(level.size, Vec2i(9, 9));
  EXPECT_TRUE(level.slots.empty() && level.blocks.empty() && level.generates.empty() && level.tutorials.empty());
}

TEST(MapData, DynamicBalanceHasDefaults) {
  const auto balance = [](std::string text) {
    return GameJsonData{.dynamic_balance = text}.ConvertToData().dynamicBalances;
  };
  const auto defaults = FieldsAre(20, ElementsAre(15, 0, 45, 0, 0, 40), false);
  EXPECT_THAT(balance(""), defaults);
  // A first field of "30:1" brings back the defaults as a whole: neither the 30 nor the flag is
  // kept.
  EXPECT_THAT(balance("30:1,O"), defaults);
  EXPECT_THAT(balance("30,1,2,3,4,5,6,O"), FieldsAre(30, ElementsAre(1, 2, 3, 4, 5, 6), true));
  // Once a leading number is read, shares that are left out count as 0 and not as their defaults.
  EXPECT_THAT(balance("0"), FieldsAre(0, testing::Each(0), false));
}

TEST(MapData, AMalformedRecordNamesItsField) {
  // Some of these are about size: 9 * 2000000000 cells and a count of 99999999999 do not fit in 32
  // bits. Lists must also fit the board, so three slots for two cells are refused, as are two
  // block entries for three cells.
  const std::pair<std::string, std::string> cases[]{
      {R"({"moves": )", "level"},
      {R"({"moves": "many"})", "moves"},
      {R"({"board": {"width": -1}})", "board.width"},
      {R"({"board": {"width": 9, "height": 2000000000, "slots": "N"}})", "board.height"},
      {R"({"board": {"width": 1, "height": 2, "slots": "N,N,N"}})", "board.slots"},
      {R"({"board": {"width": 1, "height": 3, "blocks": ","}})", "board.blocks"},
      {R"({"board": {"width": 1, "height": 1, "blocks": "N"}})", "board.blocks"},
      {R"({"board": {"globalGenerates": "N:R:10:-1"}})", "board.globalGenerates"},
      {R"({"board": {"globalGenerates": "N:R:-10:-1:1"}})", "board.globalGenerates"},
      {R"({"board": {"globalGenerates": "N:R:2147483647:-1:1"}})", "board.globalGenerates"},
      {R"({"board": {"generates": "0:x-N:R"}})", "board.generates"},
      {R"({"board": {"generates": "0:1-N"}})", "board.generates"},
      {R"({"missions": "N:R:99999999999"})", "missions"},
      {R"({"missions": ")" + std::string(1 << 20, ',') + R"("})", "missions"},
      {R"({"dynamic_balance": "1,1,2,3,4,5,6,7,X"})", "dynamic_balance"},
      {R"({"dynamic_balance": "x,1.5,2,X"})", "dynamic_balance"},
      {R"({"dynamic_balance": "30,1.5,y,X"})", "dynamic_balance"},
      {R"({"dynamic_balance": "O"})", "dynamic_balance"},
      {R"({"map_type": 4})", "map_type"},
      {R"({"tutorials": "-1,1"})", "tutorials"},
      {R"({"tutorials": "-1,1-r"})", "tutorials"},
      {R"({"tutorials": "-1,1-7"})", "tutorials"},
  };
  // The text is cut so that a failure on the record with a million commas stays readable.
  for (const auto& [json, field] : cases)
    EXPECT_THAT([&] { Parse(json); }, ThrowsMessage<FormatError>(HasSubstr(field))) << json.substr(0, 80);
}

}  // namespace
}  // namespace Pebblegrid
