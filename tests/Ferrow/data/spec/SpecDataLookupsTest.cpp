/*
 * Fills the design tables by hand and checks what the lookups make of them: defaults for missing
 * rows, version and league choice, random draws, shop order, weekday events and translated texts.
 * Rows go straight into the manager's tables, and onCompleteLoadSpecData is called where a test
 * needs the data derived from them brought up to date. Levels are the exception, since they are
 * saved to files and read from there. The running version, the language and the clock are global
 * inputs that tests set before asking.
 */
#include <set>

#include "Platform/core/Clock.h"
#include "SpecStoreFixture.h"

namespace {

using namespace Platform;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
namespace fs = std::filesystem;

using SpecDataLookups = SpecStoreTest;

// Leaves the map type at its default, so these are story levels; league levels set the type on
// top.
Pebblegrid::GameJsonData Level(int id, int difficulty = 0) {
  Pebblegrid::GameJsonData level;
  level.id = id;
  level.difficulty = difficulty;
  return level;
}

TEST_F(SpecDataLookups, EveryLookupOnAMissingRowGivesItsDefault) {
  SpecDataManager& m = Manager();
  // Tables that have rows, none of them the one asked for.
  m.specData.item = {{.id = 2}};
  m.specData.ranking_event_reward = {{.event_type = "League", .ranking = 1, .reward_group_id = 3}};
  m.specData.localization = {{.key = "Other", .en = "x"}};
  m.specData.shop_promotion = {{.pu_tier = 1, .shop_id = 9, .priority = 1, .is_popular = 1}};
  m.specData.gatcha_reward = {{.group_id = 1, .probability = 1, .reward_desc = "0"}};
  m.specData.collection_balloon_set = {{.id = 1}};
  // Called after the rows are in place, so lookups that work from prepared data see these tables
  // and not the earlier ones.
  m.onCompleteLoadSpecData();

  struct Case {
    const char* lookup;
    bool gaveDefault;
  };
  // No promotion row has tier 7, so lookups by this tier have nothing to find.
  const PurchaseUserTier noTier = static_cast<PurchaseUserTier>(7);
  // The whole list is built before the loop starts, so all lookups have run by the time the first
  // result is reported. The text names the lookup because the flag alone would not tell which one
  // failed.
  for (const Case& c : {
           Case{"GetVersionSpec", !m.GetVersionSpec()},
           Case{"IsOverMaxLevel", !m.IsOverMaxLevel(5000)},
           Case{"GetLeagueId", m.GetLeagueId() == 0},
           Case{"GetVersionSpecSeed", m.GetVersionSpecSeed() == 1000},
           Case{"GetItemData", !m.GetItemData(ItemType::BoosterHammer)},
           Case{"GetRewardDataList", m.GetRewardDataList(3).empty()},
           Case{"GetSeasonDataList", m.GetSeasonDataList(3).reward_item == 0},
           Case{"GetRankingEventReward", m.GetRankingEventReward(RankingEvent::League, 2).empty()},
           Case{"GetRankingEventReward of a week",
                m.GetRankingEventReward(RankingEvent::TalentShow, 1, 2024, 3).empty()},
           Case{"GetLocalizeString", m.GetLocalizeString("Missing").empty()},
           Case{"GetLangValue", m.GetLangValue(4).empty()},
           Case{"GetLangInterValue", m.GetLangInterValue(4).empty()},
           Case{"GetOptionData", !SpecDataManager::GetOptionData("NO_SUCH_OPTION")},
           Case{"GetCommonMapData", !m.GetCommonMapData(101)},
           Case{"GetLeagueMapData", !m.GetLeagueMapData(15)},
           Case{"GetEpisodeSpec", !m.GetEpisodeSpec(1) && m.GetEpisodeSpec().empty()},
           Case{"GetDialogNextSpec", !m.GetDialogNextSpec(1, 1)},
           Case{"GetPinataRewardCnt", m.GetPinataRewardCnt(1) == 0},
           Case{"GetRewardGacha", m.GetRewardGacha(2).empty()},
           Case{"GetShopData", !m.GetShopData(1) && !m.GetShopData(InAppID::CoinPackage1)},
           Case{"GetCoinShopData", !m.GetCoinShopData(ShopCoin::Life_Max)},
           Case{"GetShopPriorities", m.GetShopPriorities(false, PurchaseUserTier::VIP).empty()},
           Case{"GetShopPriorities of no tier", m.GetShopPriorities(true, noTier).empty()},
           Case{"GetPopularBadgeTarget", m.GetPopularBadgeTarget(PurchaseUserTier::NonPU) == 1},
           Case{"GetPopularBadgeTarget of no tier", m.GetPopularBadgeTarget(noTier) == 1},
           Case{"GetFailPopupCandidateBundleList", m.GetFailPopupCandidateBundleList(noTier).empty()},
           Case{"GetCurrentCollectEvent", !m.GetCurrentCollectEvent()},
           Case{"GetCollection", m.GetCollection().empty() && m.GetCollectDataList().empty()},
           Case{"GetCollectMission", m.GetCollectMission().empty()},
           Case{"GetPumbleCookieDifficultGainCount", m.GetPumbleCookieDifficultGainCount(2) == 0},
           Case{"GetBalloonCollectionSpecs", m.GetBalloonCollectionSpecs(2).empty()},
           Case{"GetBalloonCollectionCurrentGainCount", m.GetBalloonCollectionCurrentGainCount() == 0},
           Case{"GetCurrentAttendanceData", !m.GetCurrentAttendanceData()},
           Case{"GetCollectAlbum", !m.GetCollectAlbum(1) && m.GetAllEventAlbums().empty()},
       })
    EXPECT_TRUE(c.gaveDefault) << c.lookup;
}

TEST_F(SpecDataLookups, TheAppVersionRowIsTheRunningVersionsOrElseTheLast) {
  DeviceInfo::Current().appVersion = "1.4.0";
  // Version 1.4.0 matches the first row, so the answers cannot come merely from taking the last
  // one.
  Manager().specData.mobile_version = {{.android = "1.4.0", .max_level = 300, .league_id = 2},
                                       {.android = "1.5.0", .max_level = 400, .league_id = 3}};
  Manager().specData.league = {{.id = 2, .random_seed = 77}};
  EXPECT_EQ(Manager().GetLeagueId(), 2);
  EXPECT_EQ(Manager().GetVersionSpecSeed(), 77);
  EXPECT_FALSE(Manager().IsOverMaxLevel(300));
  // The highest level itself, 300, counts as reaching the limit but not as being over it; 301 is
  // the first one over.
  EXPECT_TRUE(Manager().IsCheckVersionSpecMaxLevel(300));
  EXPECT_TRUE(Manager().IsOverMaxLevel(301));

  // No row has this version, so the last row applies: league 3 and a limit of 400. The league
  // table only has id 2, which leaves the default seed of 1000.
  DeviceInfo::Current().appVersion = "9.9.9";
  EXPECT_EQ(Manager().GetLeagueId(), 3);
  EXPECT_FALSE(Manager().IsOverMaxLevel(400));
  EXPECT_EQ(Manager().GetVersionSpecSeed(), 1000) << "no league row of that id";
  // The parts weigh 100000, 100 and 1: 1 * 100000 + 10 * 100 + 3 = 101003.
  EXPECT_EQ(SpecDataManager::GetAppIntVersion("1.10.3"), 101003);
}

TEST_F(SpecDataLookups, ALeagueLevelDrawsTheSameLevelFromThePoolOfItsLastDigit) {
  Manager().specData.mobile_version = {{.android = DeviceInfo::Current().appVersion, .max_level = 1000}};
  // Moves of 40 plus the id mark a level as the league's own, so league level 7 has 47.
  const auto league = [](int id, int difficulty = 0) {
    Pebblegrid::GameJsonData level = Level(id, difficulty);
    level.map_type = static_cast<int>(Pebblegrid::MapType::League);
    level.moves = 40 + id;
    return level;
  };
  // Story levels 1, 101 and 102 are there to be ignored. Story level 1 shares its number with a
  // league level but has another difficulty, so mixing the two lists would change the pools.
  MapDataSaver::Save(std::vector{Level(1, 2), Level(101), Level(102), league(1), league(2), league(3), league(4),
                                 league(5, 1), league(6, 1), league(7, 2)},
                     false, "map_data.bin");
  // The pools come from the saved difficulty index, so the files have to be written before this
  // call.
  Manager().onCompleteLoadSpecData();

  const auto drawn = [&](int leagueLevel) { return Manager().GetLeagueMapData(leagueLevel)->id; };
  // Difficulty 0 gives the pool 1 to 4, and difficulty 1 gives 5 and 6. Difficulty 2 has level 7
  // alone, so a league level ending in 9 has just one possible result.
  const std::set<int> normal{1, 2, 3, 4}, hard{5, 6};
  // A last digit of 5 draws from the pool of difficulty 1.
  for (int leagueLevel : {15, 25, 35}) EXPECT_TRUE(hard.contains(drawn(leagueLevel))) << leagueLevel;
  EXPECT_EQ(drawn(19), 7);
  EXPECT_EQ(Manager().GetLeagueMapData(19)->moves, 47) << "the league's level 7, not the story's";
  for (int leagueLevel : {10, 11, 12, 13}) EXPECT_TRUE(normal.contains(drawn(leagueLevel))) << leagueLevel;
  EXPECT_EQ(drawn(12), drawn(12));
  std::set<int> spread;
  // The numbers 10, 20, 30 and 40 share the last digit and so the pool. Any difference between the
  // results comes from the league level entering the seed.
  for (int leagueLevel = 10; leagueLevel < 50; leagueLevel += 10) spread.insert(drawn(leagueLevel));
  EXPECT_GT(spread.size(), 1u) << "the seed moves the draw";
}

TEST_F(SpecDataLookups, TheLastLevelReadIsKeptUntilAnotherIsAskedFor) {
  MapDataSaver::Save(std::vector{Level(7), Level(8)}, false, "map_data.bin");
  ASSERT_TRUE(Manager().GetCommonMapData(7));
  // Deleting the file tells a kept level from one read again: only a kept one can still be given.
  fs::remove(SpecDataSavePath::MapDataPath(false) / "7.bin");
  EXPECT_TRUE(Manager().GetCommonMapData(7)) << "read once";
  // Only one level is held, so asking for 8 pushes out 7, whose file is already gone.
  EXPECT_EQ(Manager().GetCommonMapData(8)->id, 8);
  EXPECT_FALSE(Manager().GetCommonMapData(7)) << "read again";
}

TEST_F(SpecDataLookups, GachaDrawsGiveAGroupOrACoinRange) {
  Manager().specData.reward = {{.id = 1, .group_id = 40, .item_id = 7, .reward_count = 1}};
  // A description of "0" makes the row give its reward group, while a range such as "10-20" gives
  // coins from 10 up to but not including 20.
  Manager().specData.gatcha_reward = {
      {.id = 1, .group_id = 1, .reward_group_id = 40, .probability = 1, .reward_desc = "0"},
      {.id = 2, .group_id = 2, .probability = 1, .reward_desc = "10-20"},
      {.id = 3, .group_id = 3, .reward_group_id = 40, .probability = 0, .reward_desc = "5-6"}};
  // A weight of 0 can never be drawn beside a weight of 2, so the count is 4 every time although
  // the draw is random.
  Manager().specData.pinyata_prob = {{.gatcha_group_id = 1, .probability = 0, .reward_count = 3},
                                     {.gatcha_group_id = 1, .probability = 2, .reward_count = 4}};
  EXPECT_THAT(Manager().GetRewardGacha(1), ElementsAre(Field(&SpecReward::item_id, 7)));
  // Repeated because a single random draw could land inside the range by luck.
  for (int draw = 0; draw < 50; ++draw) {
    const std::vector<SpecReward> coins = Manager().GetRewardGacha(2);
    // An assertion, because the lines below index the first element and would read past an empty
    // list.
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].Item(), ItemType::Coin);
    EXPECT_GE(coins[0].reward_count, 10);
    EXPECT_LT(coins[0].reward_count, 20);
    EXPECT_EQ(Manager().GetPinataRewardCnt(1), 4);
  }
  // Weights of 0 leave nothing to draw: the walk runs past the last row, whose group is given.
  EXPECT_THAT(Manager().GetRewardGacha(3), ElementsAre(Field(&SpecReward::item_id, 7)));
}

TEST_F(SpecDataLookups, TheShopOrderOfATierIsWorkedOutOnceAndKept) {
  Manager().specData.shop_promotion = {
      {.pu_tier = 2, .shop_id = 1, .priority = 2, .fold_priority = 12, .continue_candidate = 2},
      {.pu_tier = 2, .shop_id = 2, .priority = 1, .fold_priority = 3, .is_popular = 1},
      {.pu_tier = 2, .shop_id = 3, .priority = 2, .fold_priority = 10, .continue_candidate = 1},
      {.pu_tier = 2, .shop_id = 4, .priority = 0, .fold_priority = 1},
      {.pu_tier = 3, .shop_id = 5, .priority = 1, .is_popular = 1}};
  const PurchaseUserTier tier = PurchaseUserTier::Newbie;
  // Sorted by priority, with equal ones in row order: shop 2 has 1, then shops 1 and 3 both have
  // 2. Shop 4 has priority 0 and is left out.
  EXPECT_THAT(Manager().GetShopPriorities(false, tier), ElementsAre(2, 1, 3));
  // The folded shop takes the fold priorities 10 and 12, so shop 3 comes before shop 1. The low
  // values 1 and 3 make up the rolling list instead, as shop 4 and then shop 2.
  EXPECT_THAT(Manager().GetShopPriorities(true, tier), ElementsAre(3, 1));
  EXPECT_THAT(Manager().GetRollingPromotionList(tier), ElementsAre(4, 2));
  // Each pair holds a shop id and its candidate rank, sorted by rank; rows whose rank is 0 do not
  // take part.
  EXPECT_THAT(Manager().GetContinuePopupCandidateBundleList(tier), ElementsAre(Pair(3, 1), Pair(1, 2)));
  EXPECT_THAT(Manager().GetReadyPopupCandidateBundleList(tier), IsEmpty());
  // Shop 5 is popular too, but in another tier, so it must not be picked here.
  EXPECT_EQ(Manager().GetPopularBadgeTarget(tier), 2);

  // The new table would change these answers if they were worked out again. The empty candidate
  // list and the badge target are kept just like the orders.
  Manager().specData.shop_promotion = {{.pu_tier = 2, .shop_id = 9, .priority = 1}};
  EXPECT_THAT(Manager().GetShopPriorities(false, tier), ElementsAre(2, 1, 3));
  EXPECT_THAT(Manager().GetReadyPopupCandidateBundleList(tier), IsEmpty());
  EXPECT_EQ(Manager().GetPopularBadgeTarget(tier), 2);
  EXPECT_THAT(Manager().GetShopPriorities(false, PurchaseUserTier::Rookie), IsEmpty()) << "worked out after the change";
}

TEST_F(SpecDataLookups, CollectingEventsRunOnTheirPacificWeekdays) {
  // Wednesday 8 May 2024, 12:00 in California.
  Clock::Set(DateTime(2024, 5, 8, 19, 0, 0));
  // The first row starts on weekday 5 and ends on 2, so it runs over the week's end. The second
  // would fill the Wednesday gap in the same group but is not active. The third belongs to the
  // balloon lookup and runs all week.
  Manager().specData.collection_misc = {{.id = 1,
                                         .collection_group_id = 3,
                                         .reward_value_info = "[1,2,3]",
                                         .start_weekday = 5,
                                         .end_weekday = 2,
                                         .is_active = 1},
                                        {.id = 2,
                                         .collection_group_id = 3,
                                         .reward_value_info = "[4,5,6]",
                                         .start_weekday = 3,
                                         .end_weekday = 3,
                                         .is_active = 0},
                                        {.id = 3,
                                         .collection_group_id = 6,
                                         .reward_value_info = "[7,8]",
                                         .start_weekday = 1,
                                         .end_weekday = 7,
                                         .is_active = 1}};
  Manager().specData.collection_event = {
      {.id = 1, .collection_group_id = 1, .priority = 1, .start_weekday = 5, .end_weekday = 2, .is_on = 1},
      {.id = 2, .collection_group_id = 2, .priority = 3, .start_weekday = 3, .end_weekday = 3, .is_on = 1},
      {.id = 3, .collection_group_id = 4, .priority = 2, .start_weekday = 1, .end_weekday = 7, .is_on = 0}};
  // The second row has another group but the same mission item as the first, and the third the
  // same group but another item. This shows which of the two fields picks the steps.
  Manager().specData.collection = {
      {.id = 1, .group_id = 2, .goal_value = 10, .mission_item = "N:R", .reward_group_id = 50},
      {.id = 2, .group_id = 4, .goal_value = 20, .mission_item = "N:R", .reward_group_id = 51},
      {.id = 3, .group_id = 2, .goal_value = 30, .mission_item = "N:B", .reward_group_id = 51}};
  // Group 50 holds one reward and group 51 two, which are the two ways a step can present its
  // prize.
  Manager().specData.reward = {{.group_id = 50, .item_id = 2, .reward_count = 100},
                               {.group_id = 51, .item_id = 7, .reward_count = 1},
                               {.group_id = 51, .item_id = 8, .reward_count = 1}};

  // Weekdays count from Monday as 1 to Sunday as 7. An event from 5 to 2 covers Friday to Tuesday
  // and leaves out 3 and 4.
  const std::map<int, bool> cookieRuns{{1, true}, {2, true}, {3, false}, {4, false}, {5, true}, {6, true}, {7, true}};
  for (const auto& [weekday, runs] : cookieRuns) {
    // 6 May 2024 is a Monday.
    Clock::Set(DateTime(2024, 5, 5 + weekday, 19, 0, 0));
    // The times are in UTC: 19:00 is noon in California in May, so both places are on the same
    // date.
    EXPECT_EQ(Manager().GetCurrentRunningPumbleCookieEventSpec().has_value(), runs) << "weekday " << weekday;
  }

  // Back to Wednesday, since the loop left the clock on Sunday.
  Clock::Set(DateTime(2024, 5, 8, 19, 0, 0));
  EXPECT_EQ(Manager().GetPumbleCookieDifficultGainCount(1), 0) << "no cookie event on Wednesdays";
  // The running balloon row has the list "[7,8]", and its first number is the current gain.
  EXPECT_EQ(Manager().GetBalloonCollectionCurrentGainCount(), 7);
  // The block-collect row over the week's end never runs; the row that is off is passed over.
  ASSERT_TRUE(Manager().GetCurrentCollectEvent());
  EXPECT_EQ(Manager().GetCurrentCollectEvent()->id, 2);
  EXPECT_EQ(Manager().GetCollectMission(), "N:R");
  // The mission "N:R" comes from the running event's group 2, and the steps are then all rows with
  // that mission. Row 2 is included despite its group 4, and row 3 is left out despite its group
  // 2.
  EXPECT_THAT(Manager().GetCollection(), ElementsAre(Field(&SpecCollection::id, 1), Field(&SpecCollection::id, 2)));
  const std::vector<SpecCollectData> steps = Manager().GetCollectDataList();
  ASSERT_EQ(steps.size(), 2u);
  // Group 50 has a single reward, so the step shows that item and its count directly.
  EXPECT_EQ(std::tuple(steps[0].id, steps[0].max_value, steps[0].reward_item, steps[0].reward_count),
            std::tuple(1, 10, 2, 100));
  // Group 51 has two rewards, which one item cannot show. The step gives a reward box instead, and
  // its count field carries the group id, 51.
  EXPECT_EQ(std::tuple(steps[1].id, steps[1].max_value, steps[1].reward_item, steps[1].reward_count),
            std::tuple(2, 20, static_cast<int>(ItemType::RewardBox), 51));

  // Friday is within the wrapping range, so the list "[1,2,3]" applies. Difficulty indexes it from
  // zero: 1 gives 2, and 3 is past the end and gives 0.
  Clock::Set(DateTime(2024, 5, 10, 19, 0, 0));
  EXPECT_EQ(Manager().GetPumbleCookieDifficultGainCount(1), 2);
  EXPECT_EQ(Manager().GetPumbleCookieDifficultGainCount(3), 0) << "no gain for that difficulty";
}

TEST_F(SpecDataLookups, DialogueTextsComeInTheDevicesLanguage) {
  Manager().specData.dialog_localization = {{.id = 5, .key = "5", .en = "Hello", .kr = "안녕"}};
  // Japanese and German lines sit in a table of their own, matched to the main one by id and key,
  // so a lookup may need both.
  Manager().specData.dialog_localization_ja_de = {{.id = 5, .key = "5", .ja = "こんにちは", .de = "Hallo"}};
  Manager().specData.localization = {{.key = "Title", .en = "Title", .de = "Titel"}};
  Manager().onCompleteLoadSpecData();
  // French has no text in either table, so it reads in English.
  for (const auto& [language, text] : std::map<std::string, std::string>{
           {"en", "Hello"}, {"fr", "Hello"}, {"ko", "안녕"}, {"ja", "こんにちは"}, {"de", "Hallo"}}) {
    DeviceInfo::Current().language = language;
    EXPECT_EQ(Manager().GetLangValue(5), text) << language;
    EXPECT_EQ(Manager().GetLangInterValue(5), text) << language;
  }
  DeviceInfo::Current().language = "de";
  EXPECT_EQ(Manager().GetLocalizeString("Title"), "Titel");
  // A line or text not translated into the device's language reads in English.
  Manager().specData.dialog_localization = {{.id = 5, .key = "5", .en = "Hello", .kr = ""}};
  Manager().specData.dialog_localization_ja_de = {{.id = 6, .key = "6", .ja = "x"}};
  // The dialogue lines were prepared from the earlier rows, so they have to be prepared again
  // before the new ones count.
  Manager().onCompleteLoadSpecData();
  for (const std::string language : {"de", "ko", "ja"}) {
    DeviceInfo::Current().language = language;
    EXPECT_EQ(Manager().GetLangValue(5), "Hello") << language;
    EXPECT_EQ(Manager().GetLangInterValue(5), "Hello") << language;
  }
  // The loop ended on "ja", and the title row has only English and German.
  EXPECT_EQ(Manager().GetLocalizeString("Title"), "Title") << "no Japanese title";
}

}  // namespace
