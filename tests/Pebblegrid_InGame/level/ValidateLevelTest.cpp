/*
 * Feeds levels with one spoiled field each through the same three steps as a real load while
 * another level is being played. Every one must be refused with a FormatError that starts with the
 * field's name. Afterwards the running level is compared with its state from before the loop and
 * then won, which shows that the failed loads left it alone.
 */
#include <gmock/gmock.h>

#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/level/ValidateLevel.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

using ValidateLevelTest = BoardFixture;

TEST_F(ValidateLevelTest, AnUnplayableLevelIsRefusedAndThePlayBeforeItGoesOn) {
  const TestLevel sound{.rows = {"B R B", "R G R"}, .goals = "N:R:3", .spawns = "R G B"};
  Start(sound);
  const Rows before = Text();
  // This is a copy, so it keeps the place that the board's stream had before the loads.
  SubtractiveRandom stream = LWRandom::GetGlobalRandom(GlobalRandomType::Universal);

  using Spoil = void (*)(GameJsonData&);
  // The sound board is three wide and two high, so it needs six entries, columns first. Cell 3:1
  // and tutorial cell 0,2 therefore lie just outside it, and ",,N,N,N,N" leaves the whole left
  // column without slots. A board with a width but no height fails as "board", not as
  // "board.slots".
  const std::pair<std::string, Spoil> cases[]{
      {"board", [](GameJsonData& level) { level.board = {}; }},
      {"board", [](GameJsonData& level) { level.board = {.width = 3, .slots = "N,N,N"}; }},
      {"moves", [](GameJsonData& level) { level.moves = 0; }},
      {"board.slots", [](GameJsonData& level) { level.board.slots = ",,N,N,N,N"; }},
      {"board.slots", [](GameJsonData& level) { level.board.slots = ""; }},
      {"board.slots", [](GameJsonData& level) { level.board.slots = "N,N,Q,N,N,N"; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = ""; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = "N:,Q9:,,,,"; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = "N:R|N:G,,,,,"; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = "C1:,,,,,"; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = "N:Q,,,,,"; }},
      // Standing upright in the top row.
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = ",O40:,,,,"; }},
      {"board.globalGenerates", [](GameJsonData& level) { level.board.globalGenerates += ",N:r:1:-1:1"; }},
      {"board.generates", [](GameJsonData& level) { level.board.generates = "3:1-N:R"; }},
      {"board.generates", [](GameJsonData& level) { level.board.generates = "0:-1-N:R"; }},
      {"board.globalGenerates", [](GameJsonData& level) { level.board.globalGenerates += ","; }},
      {"board.globalGenerates", [](GameJsonData& level) { level.board.globalGenerates += ",N:R:1:1:1"; }},
      {"board.generates", [](GameJsonData& level) { level.board.generates = "0:1-N:P"; }},
      {"board.generates", [](GameJsonData& level) { level.board.generates = "0:1-N:R|Q9"; }},
      {"missions", [](GameJsonData& level) { level.missions = "N:R:3,"; }},
      {"missions", [](GameJsonData& level) { level.missions = "N:R:3,N:G:1,N:R:2"; }},
      {"missions", [](GameJsonData& level) { level.missions = "N:R:0"; }},
      {"missions", [](GameJsonData& level) { level.missions = "N:Q:3"; }},
      {"tutorials", [](GameJsonData& level) { level.tutorials = "0,0:0,2-0,0-U"; }},
      {"tutorials", [](GameJsonData& level) { level.tutorials = "0,0-3,0-L"; }},
      {"difficulty", [](GameJsonData& level) { level.difficulty = 4; }},
      {"difficulty", [](GameJsonData& level) { level.difficulty = -1; }},
  };
  for (const auto& [field, spoil] : cases) {
    // Each round starts from a new record, so that only one fault is present at a time.
    GameJsonData record = sound.ToRecord();
    spoil(record);
    // As a player's or a designer's load asks.
    const auto load = [&] {
      // Any of the three calls may be the one that refuses. InitializeGame is reached only by
      // records that the first two accept, so it must throw before it changes the running game.
      const MapData level = record.ConvertToData();
      ValidatePlayability(level, GameMode::MoveLimit);
      Game().InitializeGame(level, 2);
    };
    // The colon keeps "board" from also accepting a message about "board.slots".
    EXPECT_THAT(load, testing::ThrowsMessage<FormatError>(testing::StartsWith(field + ":"))) << record.ToJson();
  }

  EXPECT_EQ(Text(), before);
  // Equal numbers mean that no refused load drew from the board's stream or seeded it anew.
  EXPECT_EQ(LWRandom::GetUniversalRandomValue(), stream.Next());
  // This brings the upper red down between the two lower ones, and the three reds meet the goal of
  // 3.
  Swap({1, 1}, {1, 0});
  Settle();
  EXPECT_TRUE(Game().isSuccess);
}

}  // namespace
}  // namespace Pebblegrid
