/*
 * Checks the counters, looked up by name, that record which pieces were made and used during a
 * play. One test makes a real move, while the others send Spawn and DeSpawn events straight to the
 * game, so no such piece has to stand on the board. Where a test plays the same thing twice, equal
 * counts in both rounds show that Start begins them anew.
 */
#include "Pebblegrid_InGame/level/EventVarAssistant.h"

#include <fmt/format.h>

#include <tuple>

#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Pebblegrid_InGame/specials/Block_3x3.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

/// Answers to any key.
struct NamedPiece : Block {
  explicit NamedPiece(std::string_view text) : key(text) {}
  std::string BlockID() const override { return key.id; }
  std::string Parameter() const override { return key.parameter; }
  Pebblegrid::Layer Layer() const override { return Layer::Block; }
  BlockPtr Clone() const override { return std::make_shared<NamedPiece>(*this); }

  BlockKey key;
};

class EventVarTest : public BoardFixture {
protected:
  int Counter(std::string_view name) const { return Game().eventVarAssistant->GetEventVar(name); }
  // The isSuccess field of the event tells whether the player made the piece.
  void Announce(EventType type, std::string_view key, bool isByPlayer = false) const {
    Game().InvokeEvent(type, {.block = std::make_shared<NamedPiece>(key), .isSuccess = isByPlayer});
  }
};

TEST_F(EventVarTest, CountsUsedColoursForOnePlay) {
  for (int play = 0; play < 2; ++play) {
    Start({.rows = {"B R B", "R G R"}});
    Swap({1, 1}, {1, 0});
    Settle();
    // The match uses three reds; counters kept from the first play would read 6 in the second.
    EXPECT_EQ(Counter("total_used_nblock_nr"), 3);
    EXPECT_EQ(Counter("total_used_nblock_nb"), 0);
  }
}

TEST_F(EventVarTest, CountsSpecialsByKindAndByWhoMadeThemForOnePlay) {
  // The counter's number is not the one in the key: S1:H counts as sblock_1, S1:V as sblock_2, S2
  // as sblock_3 and S4 as sblock_5.
  const std::pair<const char*, int> expected[]{
      {"total_create_sblock_1", 2}, {"user_create_sblock_1", 1},   {"nature_create_sblock_1", 1},
      {"total_create_sblock_2", 0}, {"nature_create_sblock_3", 1}, {"user_create_sblock_3", 0},
      {"total_used_sblock_1", 0},   {"total_used_sblock_2", 1},    {"total_used_sblock_5", 1}};
  for (int play = 0; play < 2; ++play) {
    Start({.rows = {"R"}});
    Announce(EventType::Spawn, "S1:H", true);
    Announce(EventType::Spawn, "S1:H");
    // Without a direction after the colon it is counted nowhere, so the total for sblock_1 stays
    // at 2.
    Announce(EventType::Spawn, "S1:");
    Announce(EventType::Spawn, "S2:any");
    Announce(EventType::DeSpawn, "S1:V");
    Announce(EventType::DeSpawn, "S4");
    for (const auto& [name, count] : expected) EXPECT_EQ(Counter(name), count) << name << " in play " << play;
  }
}

TEST_F(EventVarTest, CountsTheSpecialsOwnPiecesByTheirKindsAndNotAsPlainOnes) {
  const std::tuple<BlockPtr, const char*, const char*> pieces[]{
      {std::make_shared<Block_2x2>(), "sblock_3", "total_used_nblock_s2"},
      {std::make_shared<Block_3x3>(), "sblock_4", "total_used_nblock_s3"},
      {std::make_shared<Block_5x1>(), "sblock_5", "total_used_nblock_s4"}};
  Start({.rows = {"R"}});
  for (const auto& [piece, kind, asPlain] : pieces) {
    // Here isSuccess keeps its default, which has to count as made by the player for user_create
    // to reach 1.
    Game().InvokeEvent(EventType::Spawn, {.block = piece});
    // The same piece is sent twice and counts twice: uses are counted by event, not by piece.
    for (int used = 0; used < 2; ++used) Game().InvokeEvent(EventType::DeSpawn, {.block = piece});
    EXPECT_EQ(Counter(fmt::format("user_create_{}", kind)), 1) << kind;
    EXPECT_EQ(Counter(fmt::format("total_used_{}", kind)), 2) << kind;
    EXPECT_EQ(Counter(asPlain), 0) << kind;
  }
}

}  // namespace
}  // namespace Pebblegrid
