/*
 * Follows items, coins, stars, shop counts and the collect mission row through PlayerDataManager
 * into the live save record. The fixture freezes the clock at kNow and supplies the unlock levels,
 * so expected end times and locks are exact. An unlimited period is stored as an item count that
 * holds its end in Unix seconds, while the Remain calls return the seconds left. Each test
 * installs its record before it touches an item, and counters or reports are emptied just before
 * the step they measure.
 */
#include <limits>

#include "Larchway.Module.Template/badge/BadgeManager.h"
#include "PlayerEconomyFixture.h"

namespace {

using Tamblin::Larchway::BadgeManager;
using Tamblin::Larchway::BadgeType;
using Type = PlayerDataManager::EventType;
using testing::ElementsAreArray;

// Returns the ids in stored order, unsorted, so a test sees where a row was added as well as
// whether it exists.
std::vector<int> ItemIds() {
  std::vector<int> ids;
  for (const auto& row : PlayerDataManager::LiveRecord().user_item_list) ids.push_back(row->item_id);
  return ids;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

using PlayerItems = PlayerEconomyTest;

TEST_F(PlayerItems, TheItemListGrowsWithoutGapsAndDropsALeadingRowOfNoItem) {
  Install();
  // Even a read makes the list grow: asking for one booster on an empty list creates the first 14
  // rows.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), 0);
  EXPECT_THAT(ItemIds(), ElementsAreArray(Range(1, 14))) << "a new list holds rows 1 to 14";
  // An item further on extends the same list to its own id, filling in the rows between.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::photo_album_ticket), 0);
  EXPECT_THAT(ItemIds(), ElementsAreArray(Range(1, 22)));

  UserData loaded;
  // Each pair is item id and count. The list opens with a row for id 0 and has no rows for 3 and
  // 4.
  loaded.user_item_list = {std::make_shared<UserItemData_Real>(0, 9), std::make_shared<UserItemData_Real>(1, 0),
                           std::make_shared<UserItemData_Real>(2, 0), std::make_shared<UserItemData_Real>(5, 4),
                           std::make_shared<UserItemData_Real>(6, 1)};
  Install(std::move(loaded));
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::Coin), 0);
  EXPECT_THAT(ItemIds(), ElementsAreArray({1, 2, 5, 6})) << "the row of no item is gone";
  // A list with gaps that is already long enough still answers for a missing row, and keeps it from then on.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::Star), 0);
  // The missing row 3 goes to the end, so a row's position does not tell its item id.
  EXPECT_THAT(ItemIds(), ElementsAreArray({1, 2, 5, 6, 3}));
  // Row 5 sits at index 3 here and still answers with its own count, because rows are found by id.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterSimpleBomb), 4);
  PlayerDataManager::SetItemCount(ItemType::None, 3);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::None), 0);
  EXPECT_THAT(ItemIds(), ElementsAreArray({1, 2, 5, 6, 3})) << "no item never gets a row";
}

TEST_F(PlayerItems, UnlimitedTimeCountsFromNowOrExtendsTheRunningPeriod) {
  Install();
  struct Case {
    std::int64_t endsIn;
    std::int64_t endsAfterGain;
  };
  // A period that ended 100 seconds ago or ends right now restarts from now, giving 1800. One with
  // 100 seconds left is extended to 100 + 1800 = 1900.
  for (const Case c : {Case{-100, 1800}, Case{100, 1900}, Case{0, 1800}}) {
    // Setting stores the absolute end time as it is, while the gain below takes a length in
    // seconds.
    PlayerDataManager::SetItemCount(ItemType::LifeUnlimitedSec, kNow + c.endsIn);
    PlayerDataManager::GainItem(ItemType::LifeUnlimitedSec, 1800, EarnedBy::PurchaseByPackage, "Shop", "");
    EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::LifeUnlimitedSec), kNow + c.endsAfterGain) << c.endsIn;
    EXPECT_EQ(PlayerDataManager::RemainUnlimitedLifeSecond(), c.endsAfterGain) << c.endsIn;
  }
}

TEST_F(PlayerItems, TakingAnItemRespectsItsUnlockLevelItsFreeLevelAndUnlimitedUse) {
  UserData record;
  // Above the highest unlock level in the fixture, 11, so neither a lock nor a free level plays a
  // part until gid is changed below.
  record.gid = 20;
  Install(std::move(record));
  Heard changes(Type::ItemChanged);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterRainbow, 2);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterRainbowUnlimitedSec, kNow + 60);
  EXPECT_TRUE(PlayerDataManager::CanUseItem(ItemType::PreBoosterRainbow));
  EXPECT_EQ(PlayerDataManager::RemainUnlimitedPreboosterRainbow(), 60);
  PlayerDataManager::ConsumeItem(ItemType::PreBoosterRainbow, ConsumeBy::PreBooster);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterRainbow), 2) << "free while unlimited";

  // In the second at which the period ends the count is usable yet not taken.
  PlayerDataManager::SetItemCount(ItemType::PreBoosterRainbowUnlimitedSec, kNow);
  EXPECT_TRUE(PlayerDataManager::CanUseItem(ItemType::PreBoosterRainbow));
  PlayerDataManager::ConsumeItem(ItemType::PreBoosterRainbow, ConsumeBy::PreBooster);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterRainbow), 2);
  PlayerDataManager::SetItemCount(ItemType::PreBoosterRainbowUnlimitedSec, kNow - 1);
  // The sets and uses above may have raised the same event, so counting starts again here.
  changes.count = 0;
  PlayerDataManager::ConsumeItem(ItemType::PreBoosterRainbow, ConsumeBy::PreBooster);
  // One second past the end of the period the use is paid for, and 2 becomes 1.
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::PreBoosterRainbow), 1);
  EXPECT_EQ(changes.count, 1);

  // The roller unlocks at level 5: free on it, out of reach below it.
  PlayerDataManager::SetItemCount(ItemType::BoosterVBomb, 3);
  Live().gid = 5;
  EXPECT_TRUE(PlayerDataManager::CanUseItem(ItemType::BoosterVBomb));
  EXPECT_TRUE(PlayerDataManager::CheckPreBoosterUnlockLevel(ItemType::BoosterVBomb));
  // Equal to the unlock level, so the use is allowed but costs nothing.
  PlayerDataManager::ConsumeItem(ItemType::BoosterVBomb, ConsumeBy::UseBooster);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterVBomb), 3);
  Live().gid = 4;
  // The count is 3 after a free use and after a refused one, so this answer is what separates
  // level 4 from level 5.
  EXPECT_FALSE(PlayerDataManager::CanUseItem(ItemType::BoosterVBomb));
  changes.count = 0;
  PlayerDataManager::ConsumeItem(ItemType::BoosterVBomb, ConsumeBy::UseBooster);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterVBomb), 3);
  EXPECT_EQ(changes.count, 0) << "a refused spend raises nothing";
}

TEST_F(PlayerItems, AnItemWithoutADesignRowIsNeverUsableAndDoesNotFail) {
  // An empty list, as opposed to an unset one: design data is present but has no row for the item.
  SpecDataManager::Instance().specData.item = std::vector<SpecItem>();
  // Runs after the rows are replaced, in the same order as in the fixture.
  SpecDataManager::Instance().onCompleteLoadSpecData();
  Install();
  // Two are held, so the missing design row and not an empty count is what blocks the use.
  PlayerDataManager::SetItemCount(ItemType::BoosterHammer, 2);
  EXPECT_FALSE(PlayerDataManager::IsLevelLimitClearItem(ItemType::BoosterHammer));
  // Here 0 means that no row was found. Do not read it as open from the start, since the unlock
  // check still says no.
  EXPECT_EQ(PlayerDataManager::GetLevelLimitClearItem(ItemType::BoosterHammer), 0);
  EXPECT_FALSE(PlayerDataManager::CheckPreBoosterUnlockLevel(ItemType::BoosterHammer));
  PlayerDataManager::ConsumeItem(ItemType::BoosterHammer, ConsumeBy::UseBooster);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), 2);
}

TEST_F(PlayerItems, TicketsPutTheirBadgeOnWhileHeld) {
  UserData record;
  // The ticket rows unlock at level 1, and a use on the unlock level itself is free. Level 2 is
  // the first at which a consumed ticket leaves the record.
  record.gid = 2;
  Install(std::move(record));
  BadgeManager& badges = BadgeManager::Instance();
  PlayerDataManager::GainItem(ItemType::photo_album_ticket, 1, EarnedBy::Attendance, "Attendance", "");
  EXPECT_TRUE(badges.HasBadge(BadgeType::GreenDot, "phototicket"));
  PlayerDataManager::ConsumeItem(ItemType::photo_album_ticket, ConsumeBy::Album);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::photo_album_ticket), 0);
  EXPECT_FALSE(badges.HasBadge(BadgeType::GreenDot, "phototicket"));

  // This ticket is set directly instead of gained and consumed, so the badge has to follow that
  // path as well. It has its own badge type and key.
  PlayerDataManager::SetItemCount(ItemType::event_ticket_spring_2023, 2);
  EXPECT_TRUE(badges.HasBadge(BadgeType::Event, "phototicket_springevent"));
  PlayerDataManager::SetItemCount(ItemType::event_ticket_spring_2023, 0);
  EXPECT_FALSE(badges.HasBadge(BadgeType::Event, "phototicket_springevent"));
}

TEST_F(PlayerItems, TheRewardDoorGrantsWhatItStoresAndLeavesTheRestToItsCallers) {
  UserData record;
  // One below the cap, so the 3 lives granted next would reach 7 and are cut to 5.
  record.life = 4;
  Install(std::move(record));
  Heard coins(Type::CoinChanged);
  PlayerDataManager::GetSaveItem(ItemType::Life, 3, EarnedBy::Attendance, "", "");
  PlayerDataManager::GetSaveItem(ItemType::Coin, 250, EarnedBy::Attendance, "", "");
  PlayerDataManager::GetSaveItem(ItemType::BoosterShuffle, 2, EarnedBy::Attendance, "", "");
  PlayerDataManager::GetSaveItem(ItemType::PreBoosterHBombUnlimitedSec, 900, EarnedBy::Attendance, "", "");
  PlayerDataManager::GetSaveItem(ItemType::event_ticket_spring_2023, 1, EarnedBy::Attendance, "", "");
  EXPECT_EQ(Live().life, 5) << "never above the cap";
  EXPECT_EQ(Live().coin, 250);
  EXPECT_EQ(coins.count, 1);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterShuffle), 2);
  // The grant is a length, stored as kNow + 900, of which 900 seconds remain on the frozen clock.
  EXPECT_EQ(PlayerDataManager::RemainUnlimitedPreboosterHBomb(), 900);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::event_ticket_spring_2023), 1);

  // Taken after the reads above, since reading a count can itself add rows. Comparing the whole
  // record as text catches a change in any field it writes.
  const std::string before = Live().ToJson();
  for (const ItemType type : {ItemType::None, ItemType::Star, ItemType::RewardBox, ItemType::Max, ItemType::IngameS2,
                              ItemType::IngameS4, ItemType::SeasonPass, ItemType::Tiara})
    PlayerDataManager::GetSaveItem(type, 5, EarnedBy::Attendance, "", "");
  // GainItem, called directly, must leave this type alone too.
  PlayerDataManager::GainItem(ItemType::IngameS3, 1, EarnedBy::Test, "", "");
  EXPECT_EQ(Live().ToJson(), before);
}

TEST_F(PlayerItems, BalancesMayGoNegativeAndOnlyCoinsAndStarSpendsSave) {
  Install();
  // Drops anything reported so far, so that the list below holds just the two spends.
  TakeReports();
  PlayerDataManager::ConsumeCoin(30, ConsumeBy::Continue, "Continue", "");
  PlayerDataManager::ConsumeStar(2);
  // Each line ends with the balance after the spend: 0 - 30 = -30 coins and 0 - 2 = -2 stars.
  // Nothing stops a spend at zero, so callers that need cover must check the balance first.
  EXPECT_THAT(TakeReports(), testing::ElementsAre("HARD_CURRENCY_SPENT 30 -30", "SOFT_CURRENCY_SPENT 2 -2"));
  EXPECT_EQ(PlayerDataManager::Coin(), -30);
  EXPECT_EQ(PlayerDataManager::Star(), -2);
  EXPECT_EQ(Live().sync_version, 1) << "each counted a save";
  PlayerDataManager::GainStar(3, EarnedBy::LevelClear);
  PlayerDataManager::SetCoin(7);
  PlayerDataManager::SetStar(9);
  // Gaining stars and setting either balance leave the save counter where the spends put it.
  EXPECT_EQ(Live().sync_version, 1);
  // Setting overwrites instead of adding: the stars stood at -2 + 3 = 1 and become 9.
  EXPECT_EQ(std::pair(PlayerDataManager::Coin(), PlayerDataManager::Star()), std::pair(7, 9));
}

TEST_F(PlayerItems, AGiftAsLargeAsAnIntTopsCoinsAndStarsUpInsteadOfWrappingThem) {
  Install();
  constexpr int kLargest = std::numeric_limits<int>::max();
  PlayerDataManager::SetCoin(100);
  PlayerDataManager::SetStar(2);
  // 100 plus the largest int does not fit in an int, so the sum has to be limited before it is
  // stored.
  PlayerDataManager::GainCoin(kLargest, EarnedBy::Notification, "CS", "");
  PlayerDataManager::GainStar(kLargest, EarnedBy::Notification);
  EXPECT_EQ(std::pair(PlayerDataManager::Coin(), PlayerDataManager::Star()), std::pair(kLargest, kLargest));
  // A balance already at the limit takes a further gift without changing.
  PlayerDataManager::GainCoin(kLargest, EarnedBy::Notification, "CS", "");
  EXPECT_EQ(PlayerDataManager::Coin(), kLargest);
  // A debt still takes a gift as it is.
  PlayerDataManager::SetCoin(-30);
  // The limit applies at the top end alone: -30 + 50 gives 20, with the debt paid out of the gift.
  PlayerDataManager::GainCoin(50, EarnedBy::Notification, "CS", "");
  EXPECT_EQ(PlayerDataManager::Coin(), 20);
}

TEST_F(PlayerItems, ShopCountsAndTheCollectMissionRowAreAddedOnceAndThenRewritten) {
  Install();
  PlayerDataManager::IncreaseShopGoodsPurchaseCount(41);
  // The first call adds the row with a count of 1 and the second raises it to 2.
  // UpdateShopGoodsData below instead writes the count it is given.
  PlayerDataManager::IncreaseShopGoodsPurchaseCount(41);
  PlayerDataManager::UpdateShopGoodsData(42, 3);
  ASSERT_EQ(PlayerDataManager::GetShopGoodsData().size(), 2U);
  EXPECT_EQ(PlayerDataManager::GetShopGoodsData(41)->purchase_count, 2);
  EXPECT_EQ(PlayerDataManager::GetShopGoodsData(42)->purchase_count, 3);
  // An id that was never bought gives a null pointer and no new row, so callers must test the
  // result before using it.
  EXPECT_EQ(PlayerDataManager::GetShopGoodsData(43), nullptr);
  // 10:00 UTC is 03:00 on the Pacific clock in May.
  EXPECT_EQ(PlayerDataManager::GetShopGoodsData(41)->purchase_datetime, "05/15/2024 03:00");

  PlayerDataManager::UpdateCollectData(3, 1, 2, 40, 0, 12, 2, false);
  // Each argument differs from the call before, so a field left unwritten would show. Even the new
  // event id adds no second row, because the record keeps one collect row and rewrites it.
  PlayerDataManager::UpdateCollectData(4, 2, 5, 60, 1, 13, 3, true);
  const auto rows = PlayerDataManager::GetCollectData();
  // Stops the test unless there is exactly one row, as front() on an empty list is undefined.
  ASSERT_EQ(rows.size(), 1U);
  const UserCollectMissionData& row = *rows.front();
  EXPECT_EQ(std::tuple(row.collection_event_id, row.collection_group_id, row.collection_mission_id, row.mission_value,
                       row.status, row.clear_gid, row.clear_episode_id),
            std::tuple(4, 2, 5, 60, 1, 13, 3));
  // The same Pacific moment as the purchase time, but with dots, the year first and seconds. The
  // two stored formats are not interchangeable.
  EXPECT_EQ(row.updated_at, "2024.05.15 03:00:00");
}

}  // namespace
