#include <gmock/gmock.h>

#include "Pebblegrid_InGame/level/LWRandom.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

using ValidateLevelTest = BoardFixture;

TEST_F(ValidateLevelTest, AnUnplayableLevelIsRefusedAndThePlayBeforeItGoesOn) {
  const TestLevel sound{.rows = {"B R B", "R G R"}, .goals = "N:R:3", .spawns = "R G B"};
  Start(sound);
  const Rows before = Text();
  SubtractiveRandom stream = LWRandom::GetGlobalRandom(GlobalRandomType::Universal);

  using Spoil = void (*)(GameJsonData&);
  const std::pair<std::string, Spoil> cases[]{
      {"board.slots", [](GameJsonData& level) { level.board.slots = ""; }},
      {"board.slots", [](GameJsonData& level) { level.board.slots = "N,N,Q,N,N,N"; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = ""; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = "N:,Q9:,,,,"; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = "N:R|N:G,,,,,"; }},
      {"board.blocks", [](GameJsonData& level) { level.board.blocks = "C1:,,,,,"; }},
      {"board.globalGenerates", [](GameJsonData& level) { level.board.globalGenerates += ","; }},
      {"board.globalGenerates", [](GameJsonData& level) { level.board.globalGenerates += ",N:R:1:1:1"; }},
      {"board.generates", [](GameJsonData& level) { level.board.generates = "0:1-N:P"; }},
      {"board.generates", [](GameJsonData& level) { level.board.generates = "0:1-N:R|Q9"; }},
      {"missions", [](GameJsonData& level) { level.missions = "N:R:3,"; }},
      {"missions", [](GameJsonData& level) { level.missions = "N:R:3,N:G:1,N:R:2"; }},
      {"tutorials", [](GameJsonData& level) { level.tutorials = "0,0:0,2-0,0-U"; }},
      {"tutorials", [](GameJsonData& level) { level.tutorials = "0,0-3,0-L"; }},
      {"difficulty", [](GameJsonData& level) { level.difficulty = 4; }},
      {"difficulty", [](GameJsonData& level) { level.difficulty = -1; }},
  };
  for (const auto& [field, spoil] : cases) {
    GameJsonData record = sound.ToRecord();
    spoil(record);
    EXPECT_THAT([&] { Game().InitializeGame(record.ConvertToData(), 2); },
                testing::ThrowsMessage<FormatError>(testing::StartsWith(field + ":")))
        << record.ToJson();
  }

  EXPECT_EQ(Text(), before);
  EXPECT_EQ(LWRandom::GetUniversalRandomValue(), stream.Next());
  Swap({1, 1}, {1, 0});
  Settle();
  EXPECT_TRUE(Game().isSuccess);
}

}  // namespace
}  // namespace Pebblegrid
