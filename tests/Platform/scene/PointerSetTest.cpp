#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

#include "Platform/scene/World.h"

namespace Platform::detail {
namespace {

// Neighbouring addresses share their homes often, so erasing from the middle of a run is exercised: each step is
// checked against a node-based set, as is every pointer's presence at the end.
TEST(PointerSet, AgreesWithAPlainSetThroughInsertsAndErasesInRuns) {
  std::vector<int> cells(3000);
  std::unordered_set<const void*> expected;
  PointerSet set;
  std::mt19937 random(7);
  for (int step = 0; step < 60000; ++step) {
    const void* pointer = &cells[random() % (step < 30000 ? cells.size() : 200)];
    if (random() % 3 == 0) {
      ASSERT_EQ(set.erase(pointer), expected.erase(pointer) == 1) << step;
    } else {
      ASSERT_EQ(set.insert(pointer), expected.insert(pointer).second) << step;
    }
    ASSERT_EQ(set.size(), expected.size()) << step;
  }
  for (const int& cell : cells) EXPECT_EQ(set.contains(&cell), expected.contains(&cell));
  for (const int& cell : cells) set.erase(&cell);
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains(&cells[0]));
}

}  // namespace
}  // namespace Platform::detail
