// The talent show's and the win streak's group rankings: what closing an ended one claims, pays and retires.

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/PopupTalentShowRank.h"
#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/events/TalentShowButton.h"
#include "Ferrow/events/WinningButton.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Localization.h"
#include "Platform/net/Http.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"

namespace {

// Builds ranks 1 to `size`, with scores falling from 99. The row at `myRank` carries the player's
// id and the others carry 5000 plus their rank, so a `myRank` of 0 gives a group without the
// player. The week, streak and group numbers are the same in all rows, and the win streak's claim
// must send them back as 21, 2811 and 3.
std::vector<RankInfo> Group(int size, int myRank) {
  std::vector<RankInfo> rows;
  for (int rank = 1; rank <= size; ++rank) {
    RankInfo row;
    row.rank = rank;
    row.uid = rank == myRank ? PlayerDataManager::UserID() : 5000 + rank;
    row.nickname = "Rival " + std::to_string(rank);
    row.score = 100 - rank;
    row.year = 2024;
    row.week_number = 21;
    row.win_streak_id = 2811;
    row.group_id = 3;
    rows.push_back(row);
  }
  return rows;
}

// Loads the tables and the player's record from local data, without the game's own start.
// IRVManager::Instance() is called just so that the instance exists before the popups are used.
void Start() {
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  IRVManager::Instance();
  NetworkManager::SetNetworkInfo("token", "guest");
}

// An answer is handled on a later frame, and handling it may close a popup or start something
// else. Ten rounds of waiting for the network and stepping one frame carry such a chain to its
// end.
void Settle(Driver& driver) {
  for (int i = 0; i < 10; ++i) {
    Http::WaitUntilIdle();
    driver.Step();
  }
}

/// The coins that the rank's reward row pays.
int CoinsFor(RankingEvent event, int rank) {
  // Adds up the coin items alone, and gives 0 for a rank without a reward row. The year and week
  // are those that Group writes into its rows.
  int coins = 0;
  for (const SpecReward& reward : SpecDataManager::Instance().GetRankingEventReward(event, rank, 2024, 21))
    if (reward.Item() == ItemType::Coin) coins += reward.reward_count;
  return coins;
}

// One case of a closing ranking: the answer that the claim gets and what must follow. `paid` and
// `retired` are separate because a claim can end without payment and still be over.
struct Claim {
  int myRank;
  /// The server's answer: an HTTP status and `is_reward`.
  int status;
  int isReward;
  // Whether the rank's coins arrive. A success status alone is not enough: `isReward` must be 1
  // and the rank must have a reward row.
  bool paid;
  bool retired;
};

TEST(PopupTalentShowRank, ClosingAnEndedRankingClaimsForEveryRankPaysOnceAndKeepsTheResultOnlyWhenTheClaimFails) {
  Driver driver(Start);
  const int rewardRows =
      static_cast<int>(SpecDataManager::Instance().GetRankingEventRewardList(RankingEvent::TalentShow).size());
  ASSERT_GE(rewardRows, 3);
  // Rank 2 has a reward row, so its cases vary the server's answer. Only the status 500 leaves the
  // result in place, to be claimed later. With 10 reward rows, for example, the third case is rank
  // 14 inside a group of 16.
  const Claim claims[] = {
      {2, 200, 1, true, true},
      {2, 200, 0, false, true},
      // A rank without a reward row is retired by its claim too, else its result would wait for ever.
      {rewardRows + 4, 200, 1, false, true},
      {2, 500, 0, false, false},
  };
  for (const Claim& c : claims) {
    SCOPED_TRACE(testing::Message() << c.myRank << " " << c.status << " " << c.isReward);
    // A new stub for each case starts with nothing heard, so the count of 1 below means a single
    // claim in this case. Success bodies are enciphered; the failure has an empty plain body.
    GameServerStub server(c.status == 200
                              ? GameServerStub::Enciphered(R"({"is_reward":)" + std::to_string(c.isReward) + "}")
                              : GameServerStub::Plain("", c.status));
    auto result = std::make_shared<PlayerEvent::TalentRewardAbleData>();
    result->year = 2024;
    result->week_number = 21;
    result->show_id = 2810;
    result->group_id = 3;
    result->rankList = Group(rewardRows + 6, c.myRank);
    PlayerDataManager::rankedEvents->RewardAbleTalentEventData = result;
    const int coins = PlayerDataManager::Coin();

    auto* popup = PopupManager::Instance().Open<PopupTalentShowRank>(E_Popup::PopupTalentShowRank);
    ASSERT_NE(popup, nullptr);
    popup->Init(*result->rankList, true);
    driver.Wait(0.3f);
    // Ranks up to the number of reward rows read Claim; beyond them there is nothing to collect,
    // and the button says OK.
    EXPECT_EQ(popup->txtBtnClose->Text(), c.myRank <= rewardRows ? "Claim" : "OK");
    // Closing is what sends the claim, so the handler is called directly, and Settle then lets the
    // answer come in.
    popup->OnPopupClose();
    Settle(driver);

    ASSERT_EQ(server.heard().size(), 1u);
    EXPECT_EQ(server.heard()[0].path, "game/setTalentRankingReward");
    // With status 200 and `is_reward` 1, rank 2 gains its row's coins; in the other cases the
    // count stays where it was.
    EXPECT_EQ(PlayerDataManager::Coin(), coins + (c.paid ? CoinsFor(RankingEvent::TalentShow, c.myRank) : 0));
    EXPECT_EQ(PlayerDataManager::rankedEvents->RewardAbleTalentEventData == nullptr, c.retired);
    EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup()) << "the loading popup closes whatever the answer";
    PlayerDataManager::rankedEvents->RewardAbleTalentEventData = nullptr;
    driver.Step();
  }
}

TEST(PopupWinningRank, AClaimRetiresTheStreakPaidOrNotAndAFinalListWithoutThePlayerPaysNothing) {
  Driver driver(Start);
  auto& player = *PlayerDataManager::state;
  // Unlike the talent show's result, the streak is retired by the 500 as well. `retired` is
  // therefore true in all three cases, and the checks below expect it without reading the field.
  const Claim claims[] = {{1, 200, 1, true, true}, {1, 500, 0, false, true}, {1, 200, 0, false, true}};
  for (const Claim& c : claims) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.isReward);
    GameServerStub server(c.status == 200
                              ? GameServerStub::Enciphered(R"({"is_reward":)" + std::to_string(c.isReward) + "}")
                              : GameServerStub::Plain("", c.status));
    player.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>();
    player.winningEventData->user_win_streak.emplace();
    player.winningEventData->not_reward_ranking_list = Group(12, c.myRank);
    // Not zero, so that the reset to 0 after the claim can be seen.
    player.winningStreakValue = 5;
    // Both pointers share one state; closing must let go of both, or the claimed week would live
    // on through this one.
    player.preWinningEventData = player.winningEventData;
    const int coins = PlayerDataManager::Coin();
    auto* popup = PopupManager::Instance().Open<PopupWinningRank>(E_Popup::PopupWinningRank);
    ASSERT_NE(popup, nullptr);
    popup->Init(*player.winningEventData->not_reward_ranking_list, true);
    driver.Wait(0.3f);
    ASSERT_TRUE(popup->rewardBox);
    EXPECT_TRUE(popup->rewardBox->objBox && popup->rewardBox->objBox->IsActiveInHierarchy())
        << "the header's box is drawn as a box";
    EXPECT_FALSE(popup->rewardBox->pnTextBg && popup->rewardBox->pnTextBg->IsActiveInHierarchy())
        << "and with no empty count tag";
    popup->OnPopupClose();
    Settle(driver);
    ASSERT_EQ(server.heard().size(), 1u);
    EXPECT_EQ(server.heard()[0].path, "competition/setWinStreakRankingReward");
    const nlohmann::json sent = nlohmann::json::parse(server.heard()[0].json);
    // Missing fields read as 0 and so fail the comparison with a visible difference instead of
    // throwing.
    EXPECT_EQ(std::tuple(sent.value("week_number", 0), sent.value("win_streak_id", 0), sent.value("group_id", 0)),
              std::tuple(21, 2811, 3))
        << "the claim names the player's row of the final list";
    EXPECT_EQ(PlayerDataManager::Coin(), coins + (c.paid ? CoinsFor(RankingEvent::WinStreak, c.myRank) : 0));
    EXPECT_FALSE(player.winningEventData);
    EXPECT_FALSE(player.preWinningEventData) << "no later level flies the claimed week's streak";
    EXPECT_EQ(player.winningStreakValue, 0);
    EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
    driver.Step();
  }

  // The lobby's button meets a final list without the player: the state goes, and the button invites again.
  GameServerStub server;
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& button = *Kit::TemplateOf<WinningButton>("WinningButton").Instantiate(&canvas).Get<WinningButton>();
  player.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>();
  player.winningEventData->user_win_streak.emplace();
  player.winningEventData->my_group_ranking = 4;
  // Rank 0 matches no row, so the player's id is nowhere in the list. With nothing to claim, the
  // state is dropped and no request goes out.
  player.winningEventData->not_reward_ranking_list = Group(12, 0);
  button.Init();
  EXPECT_FALSE(player.winningEventData);
  EXPECT_EQ(button.state, PlayerEvent::WinningEventData::State::StartAble);
  EXPECT_TRUE(server.heard().empty());

  // A running week shows the player's rank; the same button over a state without a user record shows none.
  player.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>();
  player.winningEventData->user_win_streak.emplace();
  player.winningEventData->my_group_ranking = 3;
  // The largest int keeps the week's end ahead of the clock, so the state counts as running.
  player.winningEventData->expire_timestamp = std::numeric_limits<int>::max();
  button.Init();
  ASSERT_EQ(button.state, PlayerEvent::WinningEventData::State::Continue);
  EXPECT_EQ(button.txtRank->Text(), "#3");
  // `my_group_ranking` is still 3 here: without the user record the button must not show it.
  player.winningEventData->user_win_streak.reset();
  button.Init();
  EXPECT_EQ(button.txtRank->Text(), "");
}

TEST(WinningButton, ThePressedRunningRankingShowsTheGroupAsItIsNowAndTheButtonFollowsItOnceClosed) {
  Driver driver(Start);
  auto& player = *PlayerDataManager::state;
  player.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>();
  player.winningEventData->user_win_streak.emplace();
  player.winningEventData->my_group_ranking = 4;
  player.winningEventData->expire_timestamp = std::numeric_limits<int>::max();
  // Rivals have won since the button was set up: the player is fifth now.
  nlohmann::json rows = nlohmann::json::array();
  for (const RankInfo& row : Group(8, 5))
    rows.push_back({{"uid", row.uid}, {"nickname", row.nickname}, {"rank", row.rank}, {"score", row.score}});
  GameServerStub server(GameServerStub::Enciphered(nlohmann::json{
      {"winStreakRankingInfo",
       {{"my_group_ranking", 5}, {"group_ranking_list", rows}, {"expire_timestamp", std::numeric_limits<int>::max()}}}}
                                                       .dump()));
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& button = *Kit::TemplateOf<WinningButton>("WinningButton").Instantiate(&canvas).Get<WinningButton>();
  button.Init();
  ASSERT_EQ(button.txtRank->Text(), "#4");
  // The press asks the server for the group before the popup opens, hence the settling and the
  // wait for its type.
  button.OnClickBtn();
  Settle(driver);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupWinningRank; }, 5);
  auto& popup = dynamic_cast<PopupWinningRank&>(*PopupManager::Instance().GetCurrentPopup());
  EXPECT_EQ(popup.myRankIdx, 5);
  driver.Wait(0.5f);
  popup.OnPopupClose();
  driver.Step(2);
  EXPECT_EQ(button.txtRank->Text(), "#5") << "the button says the rank that the ranking showed";
}

TEST(TalentShowButton, AFinalRankingAnsweredWithNoRowsIsNotSettledYetAndKeepsTheResultForTheNextPress) {
  Driver driver(Start);
  int asked = 0;
  GameServerStub server([&asked](const GameServerStub::Heard&) {
    // The counter goes up after the comparison, so the first request gets no rows and later ones
    // get two. The player's row comes first although its rank is 2.
    const std::string rows = asked++ == 0 ? "[]"
                                          : R"([{"uid":)" + std::to_string(PlayerDataManager::UserID()) +
                                                R"(,"nickname":"Me","rank":2,"score":9},)"
                                                R"({"uid":5001,"nickname":"Rival","rank":1,"score":12}])";
    return Backend::Reply{200, GameServerStub::EncipheredEnvelope(R"({"ranking_list":)" + rows + "}")};
  });
  auto result = std::make_shared<PlayerEvent::TalentRewardAbleData>();
  result->year = 2024;
  result->week_number = 21;
  result->show_id = 2810;
  result->group_id = 3;
  // The test keeps its own hold on `result`, so it can later compare the very object and see the
  // list filled in on it.
  PlayerDataManager::rankedEvents->RewardAbleTalentEventData = result;
  Node& canvas = Kit::MakeCanvas("Canvas");
  auto& button = *Kit::TemplateOf<TalentShowButton>("TalentShowButton").Instantiate(&canvas).Get<TalentShowButton>();
  button.Init();
  ASSERT_EQ(button.state, TalentShowButton::State::RewardAble);

  button.OnClick();
  Settle(driver);
  ASSERT_EQ(server.heard().size(), 1u);
  EXPECT_EQ(server.heard()[0].path, "game/getTalentRewardUserList");
  EXPECT_EQ(PlayerDataManager::rankedEvents->RewardAbleTalentEventData, result) << "the result is kept";
  EXPECT_FALSE(result->rankList) << "no rows is no ranking yet";
  EXPECT_FALSE(PopupManager::Instance().IsOpendedPopup());
  const Node* toast = driver.Find("UISimpleAlert");
  const Label* text = toast ? toast->GetInChildren<Label>() : nullptr;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), Localization::Get("Popup_TalentShow_ServerWait"));
  button.Init();
  EXPECT_EQ(button.state, TalentShowButton::State::RewardAble) << "the button keeps its claim";

  button.OnClick();
  Settle(driver);
  ASSERT_EQ(server.heard().size(), 2u) << "the next press asks again, and claims nothing";
  ASSERT_TRUE(result->rankList);
  auto* popup = dynamic_cast<PopupTalentShowRank*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  // This is the rank and not a position: the player's row stood first in the answer.
  EXPECT_EQ(popup->myRankIdx, 2);
}

}  // namespace
