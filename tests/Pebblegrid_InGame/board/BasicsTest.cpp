/*
 * Checks the small parts that the board is made of without building a board: keys, directions,
 * crush zones, curves, tuned values, the ordered table and the lists of the factory. Many cases
 * sit at the edges, such as text with missing or surplus parts, values out of range and lists of
 * unequal length.
 */
#include <gmock/gmock.h>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/board/SerializableDictionary.h"
#include "Pebblegrid_InGame/board/Util.h"
#include "Platform/core/FrameLoop.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;

TEST(BlockKey, ReadsItsTextForm) {
  // A missing part becomes empty and a third part is dropped, so the text written can differ from
  // the text read.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"S1", "S1:"}, {"S1:", "S1:"}, {"S1:H", "S1:H"}, {"S1:H:extra", "S1:H"}, {"", ":"}};
  for (const auto& [text, written] : cases) EXPECT_EQ(BlockKey(text).ToString(), written);
  EXPECT_NE(BlockKey("N:R"), BlockKey("N"));
  // An unknown kind gives a null piece here, not an error.
  EXPECT_EQ(BlockKey("nothing:1").GetNewBlock(), nullptr);
}

TEST(BlockKey, APairIsFoundInEitherOrder) {
  // The lookup works only if the hash ignores the order as well as the equality does.
  const std::unordered_set<BlockPair> pairs{{BlockKey("S1:H"), BlockKey("S2")}};
  EXPECT_TRUE(pairs.contains({BlockKey("S2"), BlockKey("S1:H")}));
  EXPECT_FALSE(pairs.contains({BlockKey("S2"), BlockKey("S1:V")}));
}

TEST(BlockNormal, NamesEachColoursBurstByItsLetter) {
  for (int index = 0; index < kBlockColorCount; ++index) {
    const auto color = static_cast<BlockColor>(index);
    EXPECT_EQ(Block_Normal::CrushEffectName(color), ColorLetter(color) + "-Crush");
  }
  EXPECT_EQ(Block_Normal::CrushEffectName(static_cast<BlockColor>(kBlockColorCount)), "R-Crush");
}

TEST(Directions, StepsAndOppositesAgree) {
  for (const Direction way : Directions::All) {
    const Vec2i step = Directions::DirectionToVector2Int(way);
    EXPECT_EQ(Directions::Vector2IntToDirection(step), way);
    EXPECT_EQ(Directions::DirectionToVector2Int(Directions::GetOpposition(way)), -step);
    EXPECT_EQ(Directions::IsDiagonal(way), step.x != 0 && step.y != 0);
  }
  // A step that is no direction, and the opposite of None, both fall back to Up.
  EXPECT_EQ(Directions::Vector2IntToDirection({2, 0}), Direction::Up);
  EXPECT_EQ(Directions::GetOpposition(Direction::None), Direction::Up);
}

TEST(CrushInfo, OnlyAFreshActionTakesANewId) {
  const CrushInfo first;
  // A default member initializer does not run for a field that is given, so naming the id uses up
  // no new one.
  const CrushInfo derived{.id = first.id};
  EXPECT_EQ(CrushInfo{}.id, derived.id + 1);
}

TEST(CrushInfo, ItsZoneReachesHalfACellPastItsFarSides) {
  // Without an origin and ranges there is no zone, and nothing counts as far from it.
  EXPECT_FALSE(CrushInfo{}.IsPositionFarFromCrushZone({99, 99}));
  const CrushInfo blast{.origin = Vec2i(4, 4), .xRange = {-1, 1}, .yRange = {-1, 1}};
  // The blast covers the cells 3 to 5. On the far side the limit lies between 6.4 and 6.6, while
  // on the near side 2.9 is already outside.
  EXPECT_FALSE(blast.IsPositionFarFromCrushZone({3, 6.4f}));
  EXPECT_TRUE(blast.IsPositionFarFromCrushZone({3, 6.6f}));
  EXPECT_TRUE(blast.IsPositionFarFromCrushZone({2.9f, 4}));
}

TEST(Util, OnlyTheQuadraticCurveStopsAtItsEnd) {
  // For x this is 0.25 * 0 + 0.5 * 4 + 0.25 * 8 = 4, and for y 0.5 * 8 = 4.
  EXPECT_EQ(Util::Bezier(0.5f, {0, 0, 0}, {4, 8, 0}, {8, 0, 0}), Vec3(4, 4, 0));
  EXPECT_EQ(Util::Bezier(2, {0, 0, 0}, {4, 8, 0}, {8, 0, 0}), Vec3(8, 0, 0));
  // Evenly spaced points turn the cubic curve into 3 * t, so t = 2 runs on to 6.
  EXPECT_EQ(Util::Bezier(2, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}), Vec3(6, 0, 0));
}

TEST(Global, ATunedValueLastsUntilShutdown) {
  Global::DropDelay = 1;
  EXPECT_EQ(Global::DropDelay, 1.f);
  // The reset also keeps the changed value from reaching later tests in the same process.
  FrameLoop::Shutdown();
  EXPECT_EQ(Global::DropDelay, 0.03f);
}

TEST(SerializableDictionary, KeepsItsOrderAndRefusesUnevenLists) {
  using Table = SerializableDictionary<std::string, int>;
  const Table table{{"b", 1}, {"a", 2}};
  EXPECT_EQ(FromJson<Table>(ToJson(table), "test"), table);
  EXPECT_EQ(FromJson<Table>(R"({"b": 1, "a": 2})", "test"), table);
  EXPECT_THROW(FromJson<Table>(R"({"keys": ["a"], "values": []})", "test"), FormatError);
}

TEST(BlockDataFactory, ListsWhatTheEditorOffersInOrder) {
  std::vector<std::string> mainLayer;
  for (const BlockPtr& piece : BlockDataFactory::GetAllTypeBlocks())
    if (piece->Layer() == Layer::Block) mainLayer.push_back(piece->BlockID());
  EXPECT_THAT(mainLayer, testing::Not(testing::Contains("C1")));
  // C1 has to be looked for before the list is cut to its first two entries.
  mainLayer.resize(2);
  EXPECT_THAT(mainLayer, ElementsAre("X", "N"));

  std::vector<std::string> cells;
  for (const SlotPtr& cell : BlockDataFactory::GetAllTypeSlots()) cells.push_back(cell->ClassName());
  EXPECT_THAT(cells, ElementsAre("Slot_Normal", "Slot_Transparent", "Slot_SpecialArea"));
}

TEST(BlockDataFactory, DescribesAKindToTheEditor) {
  const BlockPtr piece = BlockKey("N:G").GetNewBlock();
  EXPECT_EQ(piece->ClassName(), "Block_Normal");
  EXPECT_FALSE(piece->ReactsToNearCrush());
  EXPECT_TRUE(BlockKey("Q:crate").GetNewBlock()->ReactsToNearCrush());

  const std::vector<BlockField> fields = piece->EditableFields();
  ASSERT_THAT(fields,
              ElementsAre(testing::Field(&BlockField::name, "level"), testing::Field(&BlockField::name, "color")));
  EXPECT_EQ(fields[0].type, BlockField::Type::Int);
  EXPECT_THAT(fields[1].options, ElementsAre("R", "G", "B", "Y", "P", "O"));
  EXPECT_EQ(std::get<std::string>(fields[1].get()), "G");
  fields[1].set("P");
  // The setter writes into the piece itself, so the clone carries the new colour.
  EXPECT_EQ(piece->Clone()->CollectKey(), "NP");
}

}  // namespace
}  // namespace Pebblegrid
