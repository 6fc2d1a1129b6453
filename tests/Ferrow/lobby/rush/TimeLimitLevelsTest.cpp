#include <gtest/gtest.h>

#include "Pebblegrid_InGame/level/MapType.h"
#include "Platform/storage/Content.h"
#include "support/board/BoardFixture.h"
#include "support/tester/AutoPlay.h"

namespace {

using namespace Pebblegrid;

using TimeLimitLevels = BoardFixture;

/// The seeds that each level is proven with; a level that only one draw of pieces clears is not fair for a minute.
constexpr int kSeeds[] = {1, 2, 3};
constexpr std::int64_t kMinuteFrames = 60 * 60;

TEST_F(TimeLimitLevels, TheSmartPlayerClearsEachWithinTheMinute) {
  const std::vector<std::string> paths = Content::List("levels/timed", ".json");
  ASSERT_GE(paths.size(), 10u);
  for (const std::string& path : paths) {
    const GameJsonData record = GameJsonData::FromJson(Content::Read(path), path);
    EXPECT_EQ(record.map_type, static_cast<int>(MapType::TimeLimit)) << path;
    for (const int seed : kSeeds) {
      const PlayResult result = AutoPlay(record, seed, Player::Smart);
      EXPECT_EQ(result.outcome, PlayResult::Outcome::Clear) << path << " seed " << seed;
      EXPECT_LT(result.frames, kMinuteFrames) << path << " seed " << seed;
      EXPECT_EQ(result.errors, 0) << path << " seed " << seed;
    }
  }
}

}  // namespace
