/*
 * Holds a table of what each obstacle, floor and overlay should do and plays every row of it on a
 * real board. The table is first compared with the factory's registry, so that a new kind cannot
 * go untested. After that, Place sets a kind at (0, 0) on a fresh board, and the tests check its
 * cells and settings, whether it falls, which hits it feels, and how many hits and collects it
 * lasts. To add a kind, add its row to Kinds().
 */
#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/obstacles/ObstacleFixture.h"
#include "Platform/core/Event.h"

namespace Pebblegrid {
namespace {

// A piece of kFalls drops but cannot be swapped, one of kSwaps does both, and one of kFixed does
// neither.
enum Moves { kFixed, kFalls, kSwaps };
/// The weakest thing that hits a piece; all that come before it do too. `kMatch` is a match of any colour beside it.
enum HitBy { kNothing, kSpecial, kDirect, kRedMatch, kMatch };
/// In place of a number of hits, for a piece that is still there after `kHitLimit`.
constexpr int kStays = -1;
// This must be greater than the highest number of hits in the table, which is 11, or such a piece
// would be taken for one that stays. Pieces that stay and collect on each hit show 12 collects for
// the same reason.
constexpr int kHitLimit = 12;

// The key has to be declared before collectKey, whose default is worked out from it.
struct Kind {
  /// As a level would write it; it must read back the same.
  std::string key;
  // Compared as text with the name in the factory's registry.
  std::string className;
  // Width and height in cells, counted to the right and upwards from the cell where the piece is
  // placed.
  Vec2i size;
  Moves moves;
  HitBy hitBy;
  /// How many hits of a special remove it, and how many collects they make.
  int hits;
  // This need not equal the hits: "O5:5" goes after five hits but makes four collects, and "O31"
  // goes after one and makes none.
  int collects;
  /// Where that is not its id.
  std::string collectKey = BlockKey(key).id;

  // The first letter decides the layer, except that keys starting with "O17" are worn by a piece
  // and must be told apart before the rest fall through to Block.
  Layer ExpectedLayer() const {
    return key[0] == 'F'            ? Layer::Floor
           : key[0] == 'V'          ? Layer::Overlay
           : key.starts_with("O17") ? Layer::Equip
                                    : Layer::Block;
  }
};

// The columns follow the fields of Kind. For "O38:11", a fixed piece of two by two cells, the
// eleventh hit removes it and ten collects are counted under "O37", not under its own id. A last
// column is given only where the two ids differ. The list is built anew on every call.
std::vector<Kind> Kinds() {
  // clang-format off
  return {
      {"O1:3",       "Block_Box",                  {1, 1}, kFixed, kMatch,    3,      1},
      {"O2:R2",      "Block_ColorBox",             {1, 1}, kFixed, kRedMatch, 2,      1},
      {"O3",         "Block_BringDown",            {1, 1}, kSwaps, kNothing,  kStays, 0},
      {"O4",         "Block_NearCrushMoveable",    {1, 1}, kSwaps, kMatch,    1,      1},
      {"O5:5",       "Block_NearCrushMulti",       {2, 2}, kFixed, kMatch,    5,      4},
      {"O6",         "Block_Post",                 {1, 1}, kFixed, kMatch,    kStays, 12},
      {"O7:2",       "Block_BoosterOnly",          {1, 1}, kFixed, kDirect,   2,      1},
      {"O8:YBGR",    "Block_ColorPotion",          {2, 2}, kFixed, kRedMatch, 4,      4},
      {"O9:2",       "Block_Vase",                 {1, 1}, kSwaps, kMatch,    2,      1},
      {"O11:4",      "Block_ToolBox",              {2, 2}, kFixed, kDirect,   4,      4},
      {"O12",        "Block_Chick",                {1, 1}, kSwaps, kMatch,    1,      1},
      {"O13:U_3",    "Block_Liquorice",            {1, 3}, kFixed, kMatch,    3,      1},
      {"O14:5",      "Block_PostBox",              {2, 2}, kFixed, kMatch,    5,      1},
      {"O15",        "Block_OnlyCrushMoveable",    {1, 1}, kSwaps, kDirect,   1,      1},
      {"O16",        "Block_CandyBottle",          {1, 1}, kFixed, kMatch,    kStays, 12},
      {"O17:2",      "Block_Rope",                 {1, 1}, kFixed, kDirect,   2,      1},
      {"O18:2",      "Block_BadgeCollection",      {1, 1}, kFixed, kMatch,    1,      1},
      {"O19",        "Block_PopcornBag",           {1, 1}, kFixed, kMatch,    kStays, 12},
      {"O20:R2",     "Block_WaterBallon",          {1, 1}, kFixed, kRedMatch, 2,      1},
      {"O21:3",      "Block_WeddingPhotoFrame",    {2, 2}, kFixed, kMatch,    3,      1},
      {"O22:4",      "Block_ArmorPinata",          {2, 2}, kFalls, kDirect,   4,      1},
      {"O23:BYGR",   "Block_BombSwitch",           {2, 2}, kFixed, kMatch,    4,      1},
      {"O24:BYGR",   "Block_FireworkBox",          {2, 2}, kFixed, kRedMatch, 8,      1},
      {"O25:6",      "Block_BoomerangJar",         {2, 2}, kFalls, kMatch,    6,      1},
      {"O26:3",      "Block_BoosterBag",           {1, 1}, kSwaps, kMatch,    3,      1},
      {"O27:O",      "Block_TeddyBearBox",         {2, 2}, kFixed, kMatch,    5,      1},
      {"O28:R",      "Block_DropableColorBox",     {1, 1}, kFalls, kRedMatch, 1,      1},
      {"O29",        "Block_Frog",                 {1, 1}, kSwaps, kNothing,  kStays, 0},
      {"O30",        "Block_ChocolatePond",        {2, 2}, kFixed, kNothing,  kStays, 0},
      {"O31",        "Block_GummyBear_Big",        {2, 2}, kFixed, kMatch,    1,      0, "O44"},
      {"O32:4",      "Block_JamBottle",            {2, 2}, kFixed, kMatch,    4,      1},
      {"O33:2",      "Block_FuelTank",             {1, 1}, kSwaps, kMatch,    2,      1},
      {"O34:5",      "Block_FuelBomb",             {2, 2}, kFixed, kNothing,  kStays, 0},
      {"O35:R-R-5",  "Block_LawnMower",            {2, 1}, kFixed, kNothing,  kStays, 0},
      {"O36:5",      "Block_RedBrick",             {2, 2}, kFixed, kMatch,    5,      1},
      {"O37",        "Block_SunFlower",            {1, 1}, kSwaps, kMatch,    1,      1},
      {"O38:11",     "Block_SunFlowerBox",         {2, 2}, kFixed, kMatch,    11,     10, "O37"},
      {"O40:4",      "Block_HoneyBottle",          {1, 2}, kFalls, kMatch,    4,      1},
      {"O41:11",     "Block_IcecreamRefrigerator", {2, 2}, kFixed, kMatch,    11,     10},
      {"O42:3",      "Block_Toast",                {1, 1}, kFixed, kMatch,    kStays, 0, "NO"},
      {"O43:4",      "Block_BulbBox",              {2, 2}, kFixed, kRedMatch, 4,      4},
      {"O44",        "Block_GummyBear_Small",      {1, 1}, kSwaps, kMatch,    1,      1},
      {"O45:3",      "Block_Boom",                 {2, 2}, kFixed, kMatch,    3,      1},
      {"O46:R2",     "Block_ToyBlock",             {1, 1}, kSwaps, kRedMatch, 2,      1},
      {"O47:2",      "Block_JewelBox",             {1, 1}, kSwaps, kDirect,   2,      1},
      {"O48",        "Block_Camera",               {1, 1}, kFixed, kSpecial,  kStays, 12},
      {"F1:2",       "Floor_Grass",                {1, 1}, kFixed, kDirect,   2,      1},
      {"F2",         "Floor_Paint",                {1, 1}, kFixed, kNothing,  kStays, 0},
      {"F3:2",       "Floor_Marble",               {1, 1}, kFixed, kSpecial,  2,      1},
      {"V1",         "Overlay_Slime",              {1, 1}, kFixed, kMatch,    1,      1},
      {"V2:2_3_R_5", "Overlay_Curtain",            {2, 3}, kFixed, kNothing,  kStays, 0},
      {"V3",         "Overlay_Vent",               {1, 1}, kFixed, kSpecial,  1,      1},
  };
  // clang-format on
}

class ObstacleCatalogue : public ObstacleFixture {
protected:
  /// The piece stands at (0, 0). Beyond a column of holes are pieces for the kinds that turn them into something.
  void Place(const Kind& kind) {
    Rows rows = RowsAround(kind.key);
    // The two patterns alternate, so no three equal pieces stand in line and nothing matches by
    // itself. They contain no red piece either.
    for (size_t row = 0; row < rows.size(); ++row) rows[row] += row % 2 == 0 ? "# G B G" : "# Y P Y";
    // The goal joins the collected id, the piece's parameter and a count: "O1:3" becomes "O1:3:99"
    // and "O38:11" becomes "O37:11:99". The high count keeps the goal from being reached during a
    // test.
    const std::string goal = kind.collectKey == "NO" ? "N:O" : kind.collectKey + ":" + BlockKey(kind.key).parameter;
    Start({.rows = rows, .goals = goal + ":99"});
    StepFrames(2);
    // Sounds from the start are taken away here, so that Reacts hears only those that the hit
    // causes.
    TakeSounds();
  }

  /// Whether the player would notice anything: a sound, a lost hit point, or a step towards the goal.
  bool Reacts(const Kind& kind, const Action& hit) {
    // Every question gets a new board, so the damage of one hit cannot affect the answer to the
    // next.
    Place(kind);
    // The shared pointer keeps the piece readable after it has left the board, when its obj is
    // null.
    const BlockPtr piece = PieceAt({0, 0}, kind.ExpectedLayer());
    const int level = piece->level;
    hit();
    StepSeconds(0.5f);
    // Any one sign is enough, since a kind may make a sound without losing a level, or count for
    // its goal without being removed.
    return !TakeSounds().empty() || !piece->obj || piece->level != level || Goal(kind.collectKey) != 99;
  }
};

TEST_F(ObstacleCatalogue, ListsEveryKindOfObstacleFloorAndOverlay) {
  Names listed, registered;
  for (const Kind& kind : Kinds()) listed.push_back(BlockKey(kind.key).id + " " + kind.className);
  // Ids with other first letters are skipped because the table does not cover them.
  for (const auto& [id, kind] : BlockDataFactory::BlockIDTypeHash())
    if (id[0] == 'O' || id[0] == 'F' || id[0] == 'V') registered.push_back(id + " " + kind.className);
  // The lists must agree in both directions and in the class names, but not in order. An entry
  // reads like "O1 Block_Box".
  EXPECT_THAT(registered, testing::UnorderedElementsAreArray(listed));
}

TEST(BlockKinds, EachIdFindsItsOwnKindAndNoOtherFindsOne) {
  // The loop variable is a reference, so this compares addresses: FindKind has to return the
  // registry's own entry for the id.
  for (const auto& [id, kind] : BlockDataFactory::BlockIDTypeHash())
    EXPECT_EQ(BlockDataFactory::FindKind(id), &kind) << id;
  // None of these is a full id. "N:R" is a whole key with its parameter, and "O" is merely how
  // many ids begin.
  for (const std::string_view id : {"", "N:R", "n", "O", "S5"})
    EXPECT_EQ(BlockDataFactory::FindKind(id), nullptr) << id;
}

TEST_F(ObstacleCatalogue, ANewPieceHasItsKindsSettings) {
  // No level text is applied to these pieces, so the part after the colon is what a new piece
  // starts with: "O1:1" here, though the table's level asks for "O1:3".
  for (const std::string key : {"O1:1",   "O5:5",     "O7:1",     "O8:RGBY", "O9:2",  "O11:4", "O14:5",  "O21:3",
                                "O22:4",  "O23:RGYB", "O24:RGYB", "O25:6",   "O26:3", "O36:5", "O38:11", "O40:4",
                                "O41:11", "O42:3",    "O43:4",    "O45:3",   "O47:2", "F1:1",  "F3:1"})
    EXPECT_EQ(BlockKey::ToString(*BlockDataFactory::BlockIDTypeHash().at(BlockKey(key).id).create()), key);
}

TEST_F(ObstacleCatalogue, EachTakesItsCellsKeepsItsSettingsAndHasItsIcons) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.key);
    Place(kind);
    // The piece must be found in each cell that it covers and in no other. "O13:U_3", one wide and
    // three high, fills (0, 0) to (0, 2) and leaves the other 13 cells empty in its layer.
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y)
        EXPECT_EQ(PieceAt({x, y}, kind.ExpectedLayer()) != nullptr, x < kind.size.x && y < kind.size.y);
    EXPECT_EQ(TextAt({0, 0}), kind.key);
    const BlockPtr piece = PieceAt({0, 0}, kind.ExpectedLayer());
    // The copy must carry the id and the parameter along, not just the class.
    EXPECT_EQ(BlockKey(*piece->Clone()), BlockKey(*piece));
    EXPECT_TRUE(piece->GetMissionIcon(*piece->View()));
    EXPECT_TRUE(piece->GetMaptoolIcon(*piece->View()));
    // A floor lets the pieces on it be swapped, but stays behind.
    EXPECT_EQ(piece->IsSwapable() && !piece->IsAttactedAtSlot(), kind.moves == kSwaps);

    // None of these kinds goes off when it is tapped, so the tap must not cost a move.
    Tap({0, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(MovesLeft(), 99);
  }
}

TEST_F(ObstacleCatalogue, ThoseThatFallFallWhole) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.key);
    Rows rows = RowsAround(kind.key);
    // Rows added at the end lie at the bottom, so the piece moves up from y = 0 to y = 3. The
    // lowest row is made of "O7:1", a fixed kind, which gives falling pieces a floor to rest on.
    rows.insert(rows.end(), {". . . .", ". . . .", "O7:1 O7:1 O7:1 O7:1"});
    Start({.rows = rows});
    const BlockPtr piece = PieceAt({0, 3}, kind.ExpectedLayer());
    Settle();
    // A piece that falls crosses the two empty rows and stops at y = 1, on top of the boxes.
    const Vec2i rest(0, kind.moves == kFixed ? 3 : 1);
    // Comparing the pointers shows that this is the same piece and not a new one of its kind.
    EXPECT_EQ(PieceAt(rest, kind.ExpectedLayer()), piece);
    // The far corner must have come along as well. For a piece of two by two cells that rests at
    // (0, 1), it is (1, 2).
    EXPECT_TRUE(PieceAt(rest + kind.size - 1, kind.ExpectedLayer()));
    EXPECT_TRUE(IsSettledAndClean());
  }
}

TEST_F(ObstacleCatalogue, EachFeelsOnlyTheHitsThatCountForIt) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.key);
    // HitBy is ordered from none to weakest, so a kind feels a hit if its own value is at least
    // that of the hit. "O2:R2" with kRedMatch reacts to the first three of these and not to the
    // purple match; "O48" with kSpecial reacts to the first alone.
    EXPECT_EQ(Reacts(kind, [this] { Hit({0, 0}); }), kind.hitBy >= kSpecial);
    EXPECT_EQ(Reacts(kind, [this] { Cell({0, 0}).info->OnCrush({}); }), kind.hitBy >= kDirect);
    EXPECT_EQ(Reacts(kind, [this] { MatchBeside({0, 0}, "R"); }), kind.hitBy >= kRedMatch);
    EXPECT_EQ(Reacts(kind, [this] { MatchBeside({0, 0}, "P"); }), kind.hitBy == kMatch);
  }
}

TEST_F(ObstacleCatalogue, EachLastsItsHitsAndCountsForItsGoal) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.key);
    Place(kind);
    const BlockPtr piece = PieceAt({0, 0}, kind.ExpectedLayer());
    int collects = 0;
    // The handler writes to a local variable of this round, so it is cancelled below before that
    // variable goes away.
    const Subscription counter = Game().collectAssistant->AddEvent(kind.collectKey, [&](const CollectInfo& info) {
      // The orange pieces that a toaster makes may match by chance.
      if (!info.block->IsCommonBlock()) ++collects;
    });
    int hits = 0;
    // The count rises after each hit has been played out, so it holds the number of hits given
    // when the piece disappears.
    for (; piece->obj && hits < kHitLimit; ++hits) {
      Hit({0, 0});
      // Each hit is left to finish, falls and cascades included, before the next one lands.
      StepSeconds(0.4f);
      Settle();
    }
    counter.Cancel();
    // A piece that is still there has used up the limit, so it is compared as kStays and not as
    // 12.
    EXPECT_EQ(piece->obj ? kStays : hits, kind.hits);
    EXPECT_EQ(collects, kind.collects);
    EXPECT_TRUE(IsSettledAndClean());
  }
}

}  // namespace
}  // namespace Pebblegrid
