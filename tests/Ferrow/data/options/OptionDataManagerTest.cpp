/*
 * Pins down how designers' option texts become typed values, and which default stands in when a
 * text is missing or unreadable. Rows go into the SpecDataManager's table, its index is rebuilt,
 * and the OptionDataManager getters then look their keys up by text. The tests go from no manager
 * at all, through the parsing rules and table refreshes, to keys that depend on the player's A/B
 * group. The last one sweeps the integer getters in a table of key and default. Defaults are
 * checked before any table is loaded, so that order must stay.
 */
#include "Ferrow/data/options/OptionDataManager.h"

#include <gmock/gmock.h>

#include "Ferrow/common/safearea/SafeArea.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/storage/Settings.h"

namespace {

using Option = std::pair<std::string, SpecText>;

/// Loads an option table as the design data's load does.
void LoadOptions(const std::vector<Option>& rows) {
  // Emplacing discards the previous rows, so each call stands for a complete new table. Without
  // the rebuild, lookups would not follow the rows just pushed.
  SpecDataManager& manager = SpecDataManager::Instance();
  manager.specData.option.emplace();
  for (const auto& [key, value] : rows) manager.specData.option->push_back({.option_id = key, .option_value = value});
  manager.RebuildOptionIndex();
}

TEST(OptionDataManager, GivesEveryDefaultBeforeTheDesignDataIsLoaded) {
  Settings::Override("supportMail", "help@ferrow.test");
  // The test has to start without a manager; the assertion stops it at once if one already exists.
  // The same check after the getters shows that reading defaults did not create one.
  ASSERT_EQ(SpecDataManager::Find(), nullptr) << "a getter makes no manager";
  EXPECT_EQ(OptionDataManager::LifeMaxCount(), 5);
  EXPECT_EQ(OptionDataManager::DefaultCoin(), 1000);
  EXPECT_EQ(OptionDataManager::CSMail(), "help@ferrow.test");
  EXPECT_EQ(OptionDataManager::ABTestName(), "");
  EXPECT_EQ(SpecDataManager::Find(), nullptr);

  // A manager whose tables have not loaded has no options either.
  SpecDataManager::Instance();
  EXPECT_EQ(OptionDataManager::LifeRecoverTime(), 1800);
  EXPECT_EQ(SpecDataManager::GetOptionData("LIFE_RECOVER_TIME"), std::nullopt);
}

TEST(OptionDataManager, ReadsEachKindOfValueFromItsText) {
  using Tier = int;
  // Pairs a raw text with the reader to try on it, so that one table covers integers, switches,
  // masks and lists.
  struct Case {
    SpecText text;
    std::function<int()> read;
    int expected;
  };
  // The default is 5, so an expected 5 means the text was refused. 2147483648 is one past the
  // largest int and is refused, not wrapped or clamped.
  const auto lifeMax = [] { return OptionDataManager::LifeMaxCount(); };
  // The fallback is 1, which is why "on" counts as on: the text is unreadable as a number and the
  // fallback takes its place.
  const auto notZero = [] { return int(OptionDataManager::GetOptionFromSpec_Switch("KEY", 1)); };
  const auto equalsOne = [] {
    return int(OptionDataManager::GetOptionFromSpec_Switch("KEY", 1, OptionDataManager::SwitchRule::EqualsOne));
  };
  // The second argument is a mask too, not a yes or no. With no text, the fallback 1 has only bit
  // 0 set, so tier 0 is on and tier 5 is off. For "33", 32 + 1 sets bits 5 and 0. Tier 31 is
  // expected off even for -1, whose bits are all set.
  const auto mask = [](Tier tier) {
    return [tier] { return int(OptionDataManager::GetOptionFromSpec_TierMask("KEY", 1, tier)); };
  };
  // There are two fallbacks: the list text for a missing row, and 15 for an item that cannot be
  // read. In "30|x|45", tier 1 meets x and gets 15, tier 5 is past the end and gets 45, and tier
  // -1 gets the first item, 30.
  const auto list = [](Tier tier) {
    return [tier] { return OptionDataManager::GetOptionFromSpec_TierList("KEY", "15|15|15|15|15|15", 15, tier); };
  };
  const Case cases[] = {
      // Integers: a sign, digits and blanks around; nothing else.
      {" 7 ", lifeMax, 7},
      {"+7", lifeMax, 7},
      {"-3", lifeMax, -3},
      {"2147483647", lifeMax, 2147483647},
      {"-2147483648", lifeMax, -2147483648},
      {"2147483648", lifeMax, 5},
      {"7.5", lifeMax, 5},
      {"2.5", lifeMax, 5},
      {"1,000", lifeMax, 5},
      {"7 lives", lifeMax, 5},
      {"0x10", lifeMax, 5},
      {"", lifeMax, 5},
      {std::nullopt, lifeMax, 5},
      // Switches, on when not 0 or only when 1.
      {"2", notZero, 1},
      {"0", notZero, 0},
      {"on", notZero, 1},
      {"2", equalsOne, 0},
      {"1", equalsOne, 1},
      // Bit masks over buyer tiers: 33 is tiers 0 and 5.
      {"33", mask(5), 1},
      {"33", mask(1), 0},
      {"33", mask(0), 1},
      {std::nullopt, mask(0), 1},
      {std::nullopt, mask(5), 0},
      {"-1", mask(31), 0},
      // Lists per tier: an unreadable item is the item default, a tier past the end takes the last item.
      {"30|x|45", list(0), 30},
      {"30|x|45", list(1), 15},
      {"30|x|45", list(2), 45},
      {"30|x|45", list(5), 45},
      {"30|x|45", list(-1), 30},
      {"", list(3), 15},
      {std::nullopt, list(4), 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(absent)"));
    // The same text goes under both keys, since lifeMax reads LIFE_MAX_COUNT while the other
    // readers use KEY.
    LoadOptions({{"LIFE_MAX_COUNT", c.text}, {"KEY", c.text}});
    EXPECT_EQ(c.read(), c.expected);
  }
}

TEST(OptionDataManager, LetTheLaterRowWinAndTakeARefreshAtTheNextRead) {
  // SKIP_LEVEL appears twice on purpose: 30 is overwritten by 25 when the index is built.
  LoadOptions({{"SKIP_LEVEL", "30"}, {"CSMAIL", ""}, {"RANK_TIMER", "60"}, {"SKIP_LEVEL", "25"}});
  EXPECT_EQ(OptionDataManager::Default_Skip_Levelt(), 25);
  EXPECT_EQ(OptionDataManager::CSMail(), "") << "an empty text is a value, not a missing row";
  EXPECT_EQ(OptionDataManager::RankTimer(), 60);

  // The new table replaces the old one entirely. RANK_TIMER moves from 60 to 90, which a getter
  // that remembered its first reading would miss.
  LoadOptions({{"RANK_TIMER", "90"}});
  EXPECT_EQ(OptionDataManager::RankTimer(), 90);
  EXPECT_EQ(OptionDataManager::Default_Skip_Levelt(), 21) << "a key the new table lacks is back to its default";
  EXPECT_EQ(SpecDataManager::GetOptionData("rank_timer"), std::nullopt) << "keys are case-sensitive";
}

TEST(OptionDataManager, ReadsTheKeyOfThePlayersABGroupWithItsOwnDefault) {
  LoadOptions({{"CLEAR_COIN_SPECIAL_BLOCK_S1", "9"},
               {"CLEAR_COIN_SPECIAL_BLOCK_S1_B", "4"},
               {"CLEAR_COIN_SPECIAL_BLOCK_S2", "8"},
               {"CLEAR_COIN_DEFAULT_BY_DIFFICULTY_1_2_B", "40"}});
  // No group is set yet, so the base key is read and gives 9, not the 4 of the _B row.
  EXPECT_EQ(OptionDataManager::GetOptionFromSpec_IntByABGroup("CLEAR_COIN_SPECIAL_BLOCK_S1", 2), 9);

  ABTest::SetUserType("b");
  EXPECT_EQ(OptionDataManager::ABVariantKey("CLEAR_COIN_SPECIAL_BLOCK_S2"), "CLEAR_COIN_SPECIAL_BLOCK_S2_B");
  EXPECT_EQ(OptionDataManager::GetOptionFromSpec_IntByABGroup("CLEAR_COIN_SPECIAL_BLOCK_S1", 2), 4);
  // The base row holds 8 but is not consulted: the _B row is missing, so the caller's default of 1
  // comes back.
  EXPECT_EQ(OptionDataManager::GetOptionFromSpec_IntByABGroup("CLEAR_COIN_SPECIAL_BLOCK_S2", 1), 1)
      << "a grouped key falls back to the default, not to the base key";
  EXPECT_EQ(OptionDataManager::GetOptionFromSpec_IntByABGroup("CLEAR_COIN_DEFAULT_BY_DIFFICULTY_1_2", 20), 40);
}

TEST(OptionDataManager, FeedsTheSafeAreaItsMarginRatio) {
  LoadOptions({{"SAFE_AREA_MARGIN_RATIO", "1|1|a|0.5"}});
  // The items stand for left, right, top and bottom in that order. The unreadable "a" costs only
  // its own place, where the top becomes 0, and the 0.5 after it still reaches the bottom.
  const SafeAreaFitter::Shares shares = SafeArea::MarginRatio();
  EXPECT_EQ(std::tuple(shares.left, shares.right, shares.top, shares.bottom), std::tuple(1.f, 1.f, 0.f, 0.5f));
}

// The keys are the designers': a getter that reads another key, or has another default, loses their tuning.
TEST(OptionDataManager, EveryGetterReadsItsOwnKeyWithItsOwnDefault) {
  using O = OptionDataManager;
  // Holds a getter, its key and its default. A new integer getter needs a row here to be covered;
  // getters returning text do not fit the function type and are checked separately at the end.
  const std::tuple<int (*)(), std::string, int> getters[] = {
      {O::DefaultCoin, "DEFAULT_COIN", 1000},
      {O::DefaultLife, "DEFAULT_LIFE", 5},
      {O::DefaultPrebooster, "DEFAULT_PREBOOSTER_COUNT", 0},
      {O::DefaultInGamebooster, "DEFAULT_INGAMEBOOSTER_COUNT", 0},
      {O::LifeMaxCount, "LIFE_MAX_COUNT", 5},
      {O::LifeRecoverTime, "LIFE_RECOVER_TIME", 1800},
      {O::DefaultLevelClearCoin, "LEVEL_CLEAR_DEFAULT_COIN", 5},
      {O::ContinueCoinPrice, "CONTINUE_COIN_PRICE", 500},
      {O::CommonPinataStartLevel, "COMMON_PINATA_START_LEVEL", 7},
      {O::PumbleGiftStartLevel, "PUMBLE_GIFT_START_LEVEL", 31},
      {O::CollectionStartLevel, "COLLECTION_START_LEVEL", 9},
      {O::PumbleCookieStartLevel, "PUMBLE_COOKIE_START_LEVEL", 29},
      {O::Default_PumblesCookie_On, "PUMBLESCOOKIE_ON", 0},
      {O::Default_BalloonCollection_On, "BALLOON_COLLECT_ON", 0},
      {O::Default_BalloonCollectStartLevel, "BALLOON_COLLECT_START_LEVEL", 26},
      {O::SeasonPassStartLevel, "SEASONPASS_START_LEVEL", 36},
      {O::TalentShowStartLevel, "TALENTSHOW_START_LEVEL", 36},
      {O::Default_Winning_Start_Level, "WINSTREAK_START_LEVEL", 46},
      {O::Default_Winning_On, "WINNING_ON", 0},
      {O::Default_Guild_Create_Level, "GUILD_CREATE_LEVEL", 21},
      {O::Default_Guild_Create_Price, "GUILD_CREATE_PRICE", 100},
      {O::Default_Max_Guild_User_Count, "DEFAULT_MAX_GUILD_USER_COUNT", 10},
      {O::Default_Skip_Levelt, "SKIP_LEVEL", 21},
      {O::Ingame_Gameend_Unskippable_Level, "INGAME_GAMEEND_UNSKIPPABLE_LEVEL", 10},
      {O::ABTestOn, "ABTEST_ON", 0},
      {O::ABPoolCount, "ABTEST_POOL_COUNT", 2},
      {O::DynamicRetryCount, "DYNAMIC_RETRY_COUNT", 5},
      {O::DynamicRevisitProb, "DYNAMIC_REVISIT_PROB", 100},
      {O::DynamicRetryProb, "DYNAMIC_RETRY_PROB", 20},
      {O::DynamicRevisitDays, "DYNAMIC_REVISIT_DAYS", 3},
      {O::DynamicRevisitApplyLevel, "DYNAMIC_REVISIT_APPLYLEVEL", 3},
      {O::DynamicValue, "DYNAMIC_VALUE", 2},
      {O::DynamicHurdleProb, "DYNAMIC_HURDLE_PROB", 100},
      {O::DynamicDefaultProb, "DYNAMIC_DEFAULT_PROB", 15},
      {O::DynamicEpisodeProb, "DYNAMIC_EPISODE_PROB", 25},
      {O::DynamicEpisodeApplyLevel, "DYNAMIC_EPISODE_APPLYLEVEL", 3},
      {O::RankTimer, "RANK_TIMER", 300},
      {O::TalentShowRankSetWaitTime, "TALENTSHOW_RANKSET_WAITTIME", 120},
      {O::MaxSeasonKey, "MAX_SEASON_KEY", 10},
      {O::MaxSeasonCoin, "MAX_SEASON_COIN", 5000},
      {O::LeagueMoveCountDeclineProb, "LEAGUE_MOVE_COUNT_DECLINE_PROB", 10},
      {O::PetalBlockCreateProb, "PETAL_BLOCK_CREATE_PROB", 10},
      {O::Default_Album_Piece_Rewrad_Group_id, "COLLECT_ALBUM_PIECE_REWARD_GROUP_ID", 400001},
      {O::Default_Album_Max_Piece_Count, "COLLECT_ALBUM_MAX_PIECE_COUNT", 3},
      {O::Default_PhotoAlbum_Heart, "PHOTOALBUM_DUPLICATION_HEART_TIME", 900},
      {O::Default_Speed_Value, "SPEED_VALUE", 5},
      {O::Default_OskelSelect_Gold, "OSKELSELECT_GOLD", 50},
  };
  std::vector<Option> rows;
  for (const auto& [getter, key, fallback] : getters) {
    // This pass needs an empty option store, so it runs before LoadOptions and gathers the rows
    // for the second pass on the way.
    EXPECT_EQ(getter(), fallback) << key;
    // The offset moves each value away from its default, for example DEFAULT_COIN from 1000 to
    // 8001. A getter that finds no row under its key would stay at its default and fail. The _ON
    // getters here return plain numbers as well, so WINNING_ON must give 7001 and not 1.
    rows.emplace_back(key, std::to_string(fallback + 7001));
  }
  rows.emplace_back("CSMAIL", "team@ferrow.test");
  rows.emplace_back("ABTEST_NAME", "SHOP_TEST");
  LoadOptions(rows);
  for (const auto& [getter, key, fallback] : getters) EXPECT_EQ(getter(), fallback + 7001) << key;
  EXPECT_EQ(O::CSMail(), "team@ferrow.test");
  EXPECT_EQ(O::ABTestName(), "SHOP_TEST");
}

}  // namespace
