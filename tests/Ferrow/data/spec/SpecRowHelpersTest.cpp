/*
 * Checks the small methods that turn the raw columns of a design row into something the game can
 * use: enum members, version and date checks, prices, reward groups and booster lists. The rows
 * are built in place, but many answers also depend on shared state, namely the running app
 * version, the clock, the A/B test groups and the manager's live tables, so a test sets that state
 * before it asks the row. Unusable text leads to a default, and where a log is expected the test
 * names it.
 */
#include "Ferrow/data/options/ABTest.h"
#include "Platform/core/Clock.h"
#include "SpecStoreFixture.h"
#include "main/ExpectedLog.h"

namespace {

using namespace Platform;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

using SpecRowHelpers = SpecStoreTest;

TEST_F(SpecRowHelpers, TextFieldsNameMembersExactlyOrByNumber) {
  // Builds a row with just this column set, so the result depends on the text alone.
  const auto pos = [](const char* text) { return SpecDialogData{.pos = text}.posType(); };
  EXPECT_EQ(pos("Right"), DialogCharPos::Right);
  EXPECT_EQ(pos("1"), DialogCharPos::Right);
  const SpecDialogData line{.cha_anim = "Panic", .dialog_type = "3"};
  EXPECT_EQ(line.chaAnim(), AnimationType::Panic);
  EXPECT_EQ(line.dialogType(), DialogType::Narration);
  const SpecEpisodeJobData job{.type = "Dialog"};
  EXPECT_EQ(job.job_type(), EpisodeJobType::Dialog);

  const ExpectedLog noMember("names no member");
  // A text that matches no member falls back to a default member and does not throw, so one bad
  // cell cannot stop a dialog.
  EXPECT_EQ(pos("right"), DialogCharPos::Left) << "names are case-sensitive";
  const SpecDialogData seven{.sb_type = "7"};
  EXPECT_EQ(seven.sbType(), SpeechType::Basic) << "a number that is no member";
  EXPECT_EQ(SpecDialogData{}.sbType(), SpeechType::Basic) << "no text";
}

TEST_F(SpecRowHelpers, ACollectEventRunsFromItsVersionOn) {
  struct Case {
    const char* rowVersion;
    const char* appVersion;
    bool valid;
  };
  // Versions compare part by part as numbers: 1.10.0 comes after 1.9.9, although a text comparison
  // would put it before. A missing part counts as 0, so 1.2 equals 1.2.0, and an empty row version
  // sets no lower limit.
  for (const Case& c : {Case{"1.2", "1.2.0", true}, Case{"1.2", "1.1.9", false}, Case{"1.10.0", "1.9.9", false},
                        Case{"1.9.9", "1.10.0", true}, Case{"", "0.0.1", true}}) {
    // The app version is shared by the whole process, so each case writes its own before asking
    // the row.
    DeviceInfo::Current().appVersion = c.appVersion;
    const SpecCollectionEvent row{.version = c.rowVersion};
    EXPECT_EQ(row.IsValidVersion(), c.valid) << c.rowVersion << " on " << c.appVersion;
  }
}

TEST_F(SpecRowHelpers, ACollectEventRunsInsideItsDateWindowOrEveryDayWithoutOne) {
  struct Case {
    SpecText start;
    SpecText end;
    bool valid;
  };
  // 10 May, in the middle of the Pacific day.
  Clock::Set(DateTime(2024, 5, 10, 19, 0, 0));
  // A row with no usable start and no usable end runs every day, and an end that is no date counts
  // as missing. A row with just one of the two dates does not run at all.
  for (const Case& c : {Case{"05-01", "05-31", true}, Case{"06-01", "06-30", false}, Case{"", "", true},
                        Case{std::nullopt, "garbage", true}, Case{"05-01", "", false}, Case{"", "05-31", false}}) {
    const SpecCollectionEvent row{.start_day = c.start, .end_day = c.end};
    EXPECT_EQ(row.IsValidPeriod(), c.valid) << c.start.value_or("(none)") << " to " << c.end.value_or("(none)");
  }
}

TEST_F(SpecRowHelpers, TheShopTestRaisesPricesForGroupAOnly) {
  const SpecShopCoin coins{.price = 300};
  const SpecContinueInfo continues{.price = 300};
  EXPECT_EQ(coins.Price(), 300) << "no test";
  // A group alone changes nothing: the test must also be switched on in the live options.
  SetOptions({{"ABTEST_ON", "1"}});
  ABTest::SetData("SHOP_TEST", "a");
  // Group a pays 30 percent more: 300 * 1.3 = 390. The price is worked out on each call, so the
  // same row answers 300 again once the group changes.
  EXPECT_EQ(coins.Price(), 390);
  EXPECT_EQ(continues.Price(), 390);
  ABTest::SetData("SHOP_TEST", "b");
  EXPECT_EQ(coins.Price(), 300);
  ABTest::SetData("MOVES_TEST", "a");
  EXPECT_EQ(coins.Price(), 300) << "another test";
}

TEST_F(SpecRowHelpers, ARankingRewardTakesItsReplacementGroupInTheNamedWeeks) {
  // The text holds the replacement group, then the first and last week as year,week. Both ends
  // belong to the range, so weeks 10 and 12 give 7001 while 9 and 13 give the row's own group 5.
  const SpecRankingEventReward row{.id = 1, .reward_group_id = 5, .extra_info = "7001|2023,10|2023,12"};
  EXPECT_EQ(row.GetRewardGroupId(2023, 9), 5);
  EXPECT_EQ(row.GetRewardGroupId(2023, 10), 7001);
  EXPECT_EQ(row.GetRewardGroupId(2023, 12), 7001);
  EXPECT_EQ(row.GetRewardGroupId(2023, 13), 5);
  EXPECT_EQ(row.GetRewardGroupId(2022, 11), 5);
  const SpecRankingEventReward overYears{.reward_group_id = 5, .extra_info = "8|2023,52|2024,2"};
  // Year and week are compared together. Week 1 of 2024 lies between week 52 of 2023 and week 2 of
  // 2024, although 1 is less than 52.
  EXPECT_EQ(overYears.GetRewardGroupId(2024, 1), 8);
  const SpecRankingEventReward plain{.reward_group_id = 5, .extra_info = ""};
  EXPECT_EQ(plain.GetRewardGroupId(2023, 11), 5);

  const ExpectedLog unreadable("unreadable extra_info");
  // Without a last week the range is incomplete, so the row logs it and keeps its own group, even
  // for the week that is named.
  const SpecRankingEventReward malformed{.reward_group_id = 5, .extra_info = "7001|2023,10"};
  EXPECT_EQ(malformed.GetRewardGroupId(2023, 10), 5);
}

TEST_F(SpecRowHelpers, AContinueGivesTheDigitPairsOfItsPreBoosterList) {
  // Flattens the result into plain pairs that a matcher can compare.
  const auto boosters = [](const char* list) {
    std::vector<std::pair<ItemType, int>> pairs;
    const SpecContinueInfo row{.pre_booster_list = list};
    for (const auto& info : row.PreBoosters()) pairs.emplace_back(info.itemType, info.count);
    return pairs;
  };
  EXPECT_THAT(boosters("4|1,5|2"),
              ElementsAre(std::pair(ItemType::PreBoosterHBomb, 1), std::pair(ItemType::PreBoosterSimpleBomb, 2)));
  // Just the single digit on each side of the bar is read, so 14|2 is taken as 4|2. Item numbers
  // or counts of two digits cannot be written in this column.
  EXPECT_THAT(boosters("14|2"), ElementsAre(std::pair(ItemType::PreBoosterHBomb, 2)));
  const SpecContinueInfo none;
  EXPECT_THAT(none.PreBoosters(), IsEmpty());

  // The first call decides for the row's life.
  const SpecContinueInfo row{.pre_booster_list = "6|1"};
  SetOptions({{"ABTEST_ON", "1"}});
  ABTest::SetData("SHOP_TEST", "a");
  EXPECT_THAT(row.PreBoosters(), IsEmpty());
  ABTest::SetData("SHOP_TEST", "b");
  EXPECT_THAT(row.PreBoosters(), IsEmpty());
  const SpecContinueInfo laterRow{.pre_booster_list = "6|1"};
  EXPECT_THAT(laterRow.PreBoosters(), testing::SizeIs(1));
}

TEST_F(SpecRowHelpers, RewardGroupsAndTheRowsThatNameThem) {
  Manager().specData.reward = {{.id = 1, .group_id = 10, .item_id = 2, .reward_count = 50},
                               {.id = 2, .group_id = 20, .item_id = 1, .reward_count = 1},
                               {.id = 3, .group_id = 10, .item_id = 7, .reward_count = 2}};
  // A group's rewards come in table order, here rows 1 and 3, and an unknown group gives an empty
  // list.
  EXPECT_THAT(Manager().GetRewardDataList(10), ElementsAre(Field(&SpecReward::id, 1), Field(&SpecReward::id, 3)));
  EXPECT_THAT(Manager().GetRewardDataList(30), IsEmpty());

  const SpecAttendanceReward attendance{
      .reward_extra = {{.day = 1, .reward_group_id = 20}, {.day = 2, .reward_group_id = 10}}};
  ASSERT_TRUE(attendance.GetRewards(2));
  EXPECT_THAT(*attendance.GetRewards(2), ElementsAre(Field(&SpecReward::id, 1), Field(&SpecReward::id, 3)));
  // A day without an entry gives no result at all, which a caller must check before dereferencing.
  // Day 2 leads to group 10 and so to the same two rows as above.
  EXPECT_FALSE(attendance.GetRewards(3));
  const SpecComebackReward comeback{.reward_group_id = 20};
  EXPECT_THAT(comeback.Rewards(), ElementsAre(Field(&SpecReward::id, 2)));
}

}  // namespace
