/*
 * Drives the A/B test state from assignment to effect: an assignment is set, stored in the
 * preferences, reported to analytics and then consulted by the named tests. The option table
 * decides whether the feature runs at all, so most tests load ABTEST_ON first. The fixture listens
 * to analytics from its constructor on, which lets a test compare what was stored with what was
 * reported. Group, test name, options and scene are shared static state, so the order of the calls
 * inside a test matters.
 */
#include "Ferrow/data/options/ABTest.h"

#include <gmock/gmock.h>

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/storage/Preferences.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

// Replaces the whole table instead of adding to it, so a key left out of the rows is gone
// afterwards. Lookups go through the index, which has to be rebuilt once the rows have changed.
void LoadOptions(const std::vector<std::pair<std::string, std::string>>& rows) {
  SpecDataManager& manager = SpecDataManager::Instance();
  manager.specData.option.emplace();
  for (const auto& [key, value] : rows) manager.specData.option->push_back({.option_id = key, .option_value = value});
  manager.RebuildOptionIndex();
}

/// Keeps the (test name, group) of every assignment that reaches analytics.
struct ABTestTest : testing::Test {
  ABTestTest() {
    AppEventManager::OnReport().Subscribe([this](const std::string& name, const AppEventCustomParams& params) {
      // The name is tested before any parameter is looked up, because the result of Find is
      // dereferenced and other events may carry other parameters.
      if (name != "ABTEST_INFO") return;
      const auto text = [&params](const char* key) { return std::get<std::string>(*params.Find(key)); };
      reported.emplace_back(text("test_name"), text("test_group"));
    });
  }

  std::vector<std::pair<std::string, std::string>> reported;
};

TEST_F(ABTestTest, ReadsOnlyTheFiveLowerCaseLettersAsGroups) {
  const std::pair<std::string_view, ABTest::Type> cases[] = {
      {"a", ABTest::Type::A},   {"b", ABTest::Type::B},     {"c", ABTest::Type::C},    {"d", ABTest::Type::D},
      {"e", ABTest::Type::E},   {"B", ABTest::Type::None},  {"f", ABTest::Type::None}, {"none", ABTest::Type::None},
      {"", ABTest::Type::None}, {" a", ABTest::Type::None},
  };
  // Nothing is folded or trimmed: "B" and " a" are no group, just like the unknown "f".
  for (const auto& [text, group] : cases) {
    ABTest::SetUserType(text);
    EXPECT_EQ(ABTest::userType(), group) << text;
  }
}

TEST_F(ABTestTest, StoresTheAssignmentAsReceivedAndReadsItBackWhenTheServerCannotBeAsked) {
  LoadOptions({{"ABTEST_ON", "1"}});
  ABTest::SetData("SHOP_TEST", "a");
  EXPECT_EQ(Preferences::GetString(ABTest::kCurrentTestNameKey), "SHOP_TEST");
  EXPECT_EQ(Preferences::GetString(ABTest::kCurrentUserTypeKey), "a");
  EXPECT_TRUE(ABTest::ShopTest::IsABTestRunning());

  // Another process has only the stored keys; a fetch that cannot reach the server falls back on them.
  ABTest::SetUserType("");
  int ended = 0;
  // The group in memory has just been blanked, so A can only come back from the stored "a".
  // Falling back also reports the assignment again, hence the same pair twice below.
  ABTest::RequestGetABTestInfo([&ended] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(ABTest::CurrentTestName(), "SHOP_TEST");
  EXPECT_EQ(ABTest::userType(), ABTest::Type::A);
  EXPECT_THAT(reported, ElementsAre(Pair("SHOP_TEST", "a"), Pair("SHOP_TEST", "a")));

  ABTest::RequestGetABTestInfo({});
  EXPECT_EQ(reported.size(), 3U) << "the end callback may be absent";
}

TEST_F(ABTestTest, WithTheFeatureOffStoresNoTestAndRunsNone) {
  // No option table is loaded here, so ABTEST_ON has its default of 0. The switch outweighs the
  // assignment passed in: "b" ends up stored as "none", and the test name is empty.
  ABTest::SetData("MOVES_TEST_123456", "b");
  int ended = 0;
  ABTest::RequestGetABTestInfo([&ended] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Preferences::GetString(ABTest::kCurrentUserTypeKey), "none");
  EXPECT_EQ(ABTest::CurrentTestName(), "");
  EXPECT_EQ(ABTest::userType(), ABTest::Type::None);
  EXPECT_THAT(reported.back(), Pair("", "none"));

  // Even a stored test does not run while the switch is off.
  Preferences::SetString(ABTest::kCurrentTestNameKey, "SHOP_TEST");
  ABTest::LoadPreviousInfo();
  EXPECT_FALSE(ABTest::IsABTestRunning("SHOP_TEST"));
}

TEST_F(ABTestTest, TheNamedTestsRunOnlyForTheirGroupAndNeverInTheTestScene) {
  LoadOptions({{"ABTEST_ON", "1"}});
  struct Case {
    std::string name;
    std::string_view group;
    bool moves, skipLevel, dynamic;
  };
  // The moves test wants a suffix after its name: "123456" and "2024-06" are accepted, the five
  // characters of "12345" and a bare name are not. Group b is the one that runs these tests; the
  // dialog test stays off even for b.
  const Case cases[] = {
      {"MOVES_TEST_123456", "b", true, false, false},  {"MOVES_TEST_2024-06", "b", true, false, false},
      {"MOVES_TEST_12345", "b", false, false, false},  {"MOVES_TEST", "b", false, false, false},
      {"MOVES_TEST_123456", "a", false, false, false}, {"SKIPLEVEL_TEST", "b", false, true, false},
      {"SKIPLEVEL_TEST", "c", false, false, false},    {"DYNAMIC_TEST", "b", false, false, true},
      {"DIALOG_TEST", "b", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::string(c.group));
    ABTest::SetData(c.name, c.group);
    EXPECT_EQ(ABTest::MovesTest::IsABTestRunning(), c.moves);
    EXPECT_EQ(ABTest::SkipLevel::IsABTestRunning(), c.skipLevel);
    EXPECT_EQ(ABTest::DynamicBalance::IsABTestRunning(), c.dynamic);
    EXPECT_FALSE(ABTest::DialogTest::IsABTestRunning());
  }

  ABTest::SetData("MOVES_TEST_123456", "b");
  // Only the scene changes between the two checks, so the answer must be worked out at each call
  // and not remembered from SetData.
  SceneControlManager::Instance().currentSceneType = E_SCENE::TestScene;
  EXPECT_FALSE(ABTest::MovesTest::IsABTestRunning());
  SceneControlManager::Instance().currentSceneType = E_SCENE::Game;
  EXPECT_TRUE(ABTest::MovesTest::IsABTestRunning());
}

TEST_F(ABTestTest, TheShopTestChargesGroupAMoreAndKeepsItsOptionsOnceRead) {
  LoadOptions({{"ABTEST_ON", "1"}, {"SHOP_TEST_SHOPCOIN_MORECOIN", "0"}, {"ABTEST_SHOP_TEST_SHOP_TAG_ID_B", "7"}});
  ABTest::SetData("SHOP_TEST", "a");
  // A price of 0 is not kept, whereas the tag is kept from its first read. Group a's tag has no
  // row in this table, so it settles on its default of 1.
  EXPECT_EQ(ABTest::ShopTest::GetCoinAdditionalPrice(), 0) << "a designer's 0 is read again next time";
  EXPECT_EQ(ABTest::ShopTest::GetShopTagIndex(), 1);
  EXPECT_EQ(ABTest::ShopTest::ShopCoinShowCount(), 1);
  EXPECT_FALSE(ABTest::ShopTest::IsActivatedWelcomeBundle() || ABTest::ShopTest::IsActivatedContinueByAd() ||
               ABTest::ShopTest::NeedToShowFailInfo() || ABTest::ShopTest::IsActivatedBreakthroughBundle());

  // The price is now read as 120 and kept, so the later 60 is ignored. The tag row with 5 comes
  // too late as well, since 1 was kept before it existed.
  LoadOptions({{"ABTEST_ON", "1"}, {"SHOP_TEST_SHOPCOIN_MORECOIN", "120"}, {"ABTEST_SHOP_TEST_SHOP_TAG_ID_A", "5"}});
  EXPECT_EQ(ABTest::ShopTest::GetCoinAdditionalPrice(), 120);
  EXPECT_EQ(ABTest::ShopTest::GetShopTagIndex(), 1) << "kept since it was first read";
  LoadOptions({{"ABTEST_ON", "1"}, {"SHOP_TEST_SHOPCOIN_MORECOIN", "60"}});
  EXPECT_EQ(ABTest::ShopTest::GetCoinAdditionalPrice(), 120);

  ABTest::SetData("SHOP_TEST", "b");
  EXPECT_EQ(ABTest::ShopTest::GetCoinAdditionalPrice(), 0);
  // Group b's row with 7 stood only in the first table and was not read while it was there. The
  // current table lacks it, so the default of 2 applies.
  EXPECT_EQ(ABTest::ShopTest::GetShopTagIndex(), 2) << "everyone else's tag, read for the first time now";
  EXPECT_EQ(ABTest::ShopTest::ShopCoinShowCount(), 2);
  EXPECT_TRUE(ABTest::ShopTest::IsActivatedWeekendBundle() && ABTest::ShopTest::GiveMoreContinueBenefit());
}

TEST_F(ABTestTest, ThePauseEventNamesTheTestAndGroup) {
  ABTest::SetData("SKIPLEVEL_TEST", "c");
  std::optional<std::pair<std::string, std::string>> pause;
  // A second listener beside the fixture's, which keeps ABTEST_INFO alone. The optional tells an
  // event that did not arrive from one with empty texts.
  AppEventManager::OnReport().Subscribe([&pause](const std::string& name, const AppEventCustomParams& params) {
    const auto text = [&params](const char* key) { return std::get<std::string>(*params.Find(key)); };
    if (name == "ON_APPLICATION_PAUSE") pause.emplace(text("test_name"), text("test_group"));
  });
  AppEventManager::SendAppEventOnApplicationPause();
  ASSERT_TRUE(pause);
  EXPECT_THAT(*pause, Pair("SKIPLEVEL_TEST", "c"));
}

}  // namespace
