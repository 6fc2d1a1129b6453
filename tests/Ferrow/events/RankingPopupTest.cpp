// The ranked events' shared popup design on the league's popup: reward looks, the claim label and the result panel.

#include <gtest/gtest.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/events/RankingRewardItem.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"

namespace {

// Fills in just the item and its count; the row's other fields keep their defaults.
SpecReward Reward(ItemType type, int count) {
  SpecReward row;
  row.item_id = static_cast<int>(type);
  row.reward_count = count;
  return row;
}

// Rows run in rank order and scores fall by one a rank, from 99 at rank 1. A rank of 0, or one
// above the size, matches no row, so the list then lacks the player. Other rows get 5000 plus
// their rank as uid.
std::vector<RankInfo> Group(int size, int myRank) {
  std::vector<RankInfo> rows;
  for (int rank = 1; rank <= size; ++rank) {
    RankInfo row;
    row.rank = rank;
    row.uid = rank == myRank ? PlayerDataManager::UserID() : 5000 + rank;
    row.nickname = "Rival <b>" + std::to_string(rank) + "</b>";
    row.score = 100 - rank;
    rows.push_back(row);
  }
  return rows;
}

// Each driver here takes this as its start function. It loads the popup catalogue, the spec tables
// and the player data, which the tests need to open popups, count reward rows and read the user
// id.
void Start() {
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
}

TEST(RankingRewardItem, OneCoinRowShowsCoinsSeveralRewardsAGiftBoxAndASingleItemHidesACountOfOne) {
  Driver driver(Start);
  Node& canvas = Kit::MakeCanvas("Canvas");
  // One item serves all the cases in turn, so each Initialize must also undo the look that the
  // case before it left.
  auto& item = *Kit::TemplateOf<RankingRewardItem>("RankingRewardItem").Instantiate(&canvas).Get<RankingRewardItem>();
  const struct {
    std::vector<SpecReward> rewards;
    bool shown, box, coin, single;
    std::string count;
  } cases[] = {
      {{Reward(ItemType::Coin, 800)}, true, false, true, false, "800"},
      {{Reward(ItemType::Coin, 800), Reward(ItemType::BoosterHammer, 1)}, true, true, false, false, ""},
      {{Reward(ItemType::BoosterHammer, 1)}, true, false, false, true, ""},
      {{Reward(ItemType::BoosterHammer, 3)}, true, false, false, true, "x3"},
      {{}, false, false, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rewards.size());
    item.Initialize(c.rewards);
    EXPECT_EQ(item.GetNode().IsActiveSelf(), c.shown);
    // With no rewards the whole item is hidden, so the state of its parts no longer matters.
    if (!c.shown) continue;
    EXPECT_EQ(item.objGiftbox->IsActiveSelf(), c.box);
    EXPECT_EQ(item.objCoin->IsActiveSelf(), c.coin);
    EXPECT_EQ(item.objItem->IsActiveSelf(), c.single);
    if (c.coin) EXPECT_EQ(item.txtCoinCount->Text(), c.count);
    if (c.single) {
      // One hammer hides the count label and three show "x3"; the text is compared only where a
      // count is expected.
      EXPECT_EQ(item.txtItemCount->GetNode().IsActiveSelf(), !c.count.empty());
      if (!c.count.empty()) EXPECT_EQ(item.txtItemCount->Text(), c.count);
    }
  }
}

TEST(PopupLeagueRank, AnEndedRankingClaimsExactlyWhenTheRankHasARewardRowAndAListWithoutThePlayerPaysNothing) {
  Driver driver(Start);
  // Taken from the spec data so that the cases stay on the table's edge: with 10 rows, rank 10
  // would still claim and rank 11 would get "OK".
  const int rewardRows =
      static_cast<int>(SpecDataManager::Instance().GetRankingEventRewardList(RankingEvent::League).size());
  // With no rows the "last paid rank" case would become rank 0 and contradict the case of a player
  // who is not listed.
  ASSERT_GE(rewardRows, 3);
  const struct {
    int myRank;
    std::string label;
    bool paid;
  } cases[] = {{1, "Claim", true}, {rewardRows, "Claim", true}, {rewardRows + 1, "OK", false}, {0, "OK", false}};
  for (const auto& [myRank, label, paid] : cases) {
    SCOPED_TRACE(myRank);
    auto* popup = PopupManager::Instance().Open<PopupLeagueRank>(E_Popup::PopupLeagueRank);
    ASSERT_NE(popup, nullptr);
    // Five more players than reward rows, so the first unpaid rank is still in the list; rank 0
    // gives a list without the player.
    popup->Init(Group(rewardRows + 5, myRank));
    driver.Wait(0.5f);
    // This holds the rank counted from 1, not a position in the list, and 0 when the player isn't
    // in it.
    EXPECT_EQ(popup->myRankIdx, myRank);
    EXPECT_EQ(popup->txtBtnClose->Text(), label);
    EXPECT_FALSE(popup->btnClose->IsActiveSelf()) << "an ended ranking is left by its bottom button";
    EXPECT_TRUE(popup->pnBottom->IsActiveSelf());
    EXPECT_EQ(popup->objReward->IsActiveSelf(), paid);
    EXPECT_EQ(popup->objNoReward->IsActiveSelf(), !paid);
    EXPECT_EQ(popup->myRank->GetNode().IsActiveSelf(), myRank != 0 && myRank > 6)
        << "the pinned row stands in while the player's own row is out of view";
    // The next case opens the same popup type, so this one is removed and a frame runs before
    // that.
    PopupManager::Instance().DeleteAllPopup();
    driver.Step();
  }
}

TEST(PopupLeagueRank, AClaimDropsTheSeasonItPaysForAndKeepsANextSeasonEnteredWhileTheResultWaited) {
  Driver driver(Start);
  const struct {
    int heldLeague;
    bool kept;
  } cases[] = {{1002, true}, {1001, false}};
  for (const auto& [heldLeague, kept] : cases) {
    SCOPED_TRACE(heldLeague);
    auto& ranked = *PlayerDataManager::rankedEvents;
    // Just the held season differs between the cases: 1002 is a later one than the result's 1001,
    // while 1001 is the very season being paid.
    ranked.leagueEventData =
        std::make_shared<PlayerEvent::LeagueEventData>(heldLeague, 7, 0, 1, 0, 0, "2026-12-01 00:00:00", "");
    auto result = std::make_shared<PlayerEvent::LeagueRewardAbleData>();
    result->league_id = 1001;
    result->group_id = 3;
    ranked.RewardAbleLeagueEventData = result;
    auto* popup = PopupManager::Instance().Open<PopupLeagueRank>(E_Popup::PopupLeagueRank);
    ASSERT_NE(popup, nullptr);
    popup->Init(Group(8, 2));
    driver.Wait(0.5f);
    ResponseRacket_SetLeagueRankingReward reply;
    reply.is_reward = 1;
    // The reply goes straight to the success handler, without a tap on the button; the rank 2
    // matches the player's row in the group above.
    popup->OnRewardSuccess(2, reply);
    driver.Step();
    EXPECT_EQ(ranked.RewardAbleLeagueEventData, nullptr);
    // A mismatch must end the test here, because the next check reads through this pointer.
    ASSERT_EQ(ranked.leagueEventData != nullptr, kept);
    if (kept) EXPECT_EQ(ranked.leagueEventData->league_id, 1002);
  }
}

}  // namespace
