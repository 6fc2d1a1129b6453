/*
 * Wins a level, rides into the lobby and checks what its reward chain grants, what flies across
 * the screen, what the counters show and when input comes back. WinInto sets the coins and
 * subscribes to the chain's end; the tests then step time through the fixture's driver until a
 * condition holds. Flying reads the icons in the shared ObjectGenerator pool, while player totals,
 * gameEndInfo and isGetStar are shared state a test must set before the chain reads it. Tests that
 * call lobby methods directly run WaitForChainEnd first, so that the win's own flights and input
 * lock do not mix with theirs.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Ferrow/common/alert/UIAlert.h"
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/StarPanel.h"
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/ui/ScreenShot.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/SeasonPassButton.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/widgets/EvenyKey.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Text.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/Texture.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

namespace {

// Serves the tests that need some next level to start so that the lobby is left; neither of them
// plays it out.
const Pebblegrid::TestLevel kQuietLevel{
    .rows = {"R G B Y", "G B Y R", "S1:H S1:H S4 P"}, .goals = "N:R:10,N:Y:5", .moves = 7};

/// The reward icons of one kind that are in flight now.
int Flying(ItemType type) {
  // A node counts only while it is active together with its parents and carries a RewardItem of
  // the asked type, so empty pool entries, hidden icons and other pooled objects such as toasts
  // are passed over.
  int count = 0;
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->IsActiveInHierarchy())
      if (const RewardItem* icon = node->Get<RewardItem>(); icon && icon->rewardType == type) ++count;
  return count;
}

// These read the labels, not the player's data. The two differ on purpose while icons are in
// flight, so tests compare them separately. Both need a lobby to exist, because the result of Find
// is used unchecked.
std::string StarsShown() { return UIManagerLobby::Find()->starPanel->textStar->Text(); }
std::string CoinsShown() { return UIManagerLobby::Find()->coinPanel->textCoin->Text(); }

/// A fresh player who has just won level 1 and is on the way to the lobby.
class LobbyFixture : public LevelFixture {
protected:
  /// Wins the level and arrives in the lobby, whose chain grants `coins` as the level's coins.
  void WinInto(int coins) {
    // The win is forced by setting the state, so no moves are played and the outcome does not
    // depend on the board.
    Game().SetState(Pebblegrid::GameState::Success);
    LeaveClearPopup();
    // The scene type alone is not enough: the lines below use the lobby's manager, so it must be
    // found as well.
    driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find(); }, 60);
    // The coin count is replaced after arrival and before the chain pays out, which makes the
    // amount the test's own. The subscription has to be made here too, since an end signalled
    // earlier would go uncounted.
    FerrowIngameManager::gameEndInfo->coinCount = coins;
    UIManagerLobby::Find()->onRewardChainEnd.Subscribe([this] { ++chainEnds; });
  }

  // The two extra seconds after the first end give a late landing time to signal again. Without
  // them a check that chainEnds is 1 would prove only that the chain ended, not that it ended
  // once.
  void WaitForChainEnd() {
    driver.WaitUntil([this] { return chainEnds > 0; }, 20);
    driver.Wait(2);
  }

  // A count rather than a flag, so that a chain that ends twice shows as 2. GoogleTest builds a
  // new fixture for each test, so it starts from 0.
  int chainEnds = 0;
};

TEST_F(LobbyFixture, AWonLevelFliesTheStarHomeThenGrantsItsCoinsAndFliesThemToTheCounter) {
  // Read before the win, so that the grant is measured as a difference and does not depend on what
  // a fresh player owns.
  const int coinsBefore = PlayerDataManager::Coin();
  WinInto(12);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  // The flag carries the win from the level to the lobby; the chain pays only a lobby entered with
  // it set.
  EXPECT_TRUE(*UIManagerLobby::isGetStar);
  // Input going off marks the start of the chain, so the lock and collecting flags are checked
  // after it.
  driver.WaitUntil([] { return !Platform::EventSystem::IsEnabled(); }, 5);
  EXPECT_TRUE(PlayerDataManager::state->isLockInteration);
  EXPECT_TRUE(lobby.isCollecting);
  // The star counter shows the total from before the level until the star lands.
  EXPECT_EQ(StarsShown(), Text::Number(PlayerDataManager::Star() - 1, "N0"));

  driver.WaitUntil([] { return Flying(ItemType::Star) == 1; }, 3);
  EXPECT_EQ(PlayerDataManager::Coin(), coinsBefore) << "the coins are granted 0.85 s after the star sets off";
  // Stops just short of the 0.85 s delay: at 0.8 s the total must still be the old one, and the
  // next wait leaves a second for the grant to arrive.
  driver.Wait(0.8f);
  EXPECT_EQ(PlayerDataManager::Coin(), coinsBefore);
  driver.WaitUntil([&] { return PlayerDataManager::Coin() == coinsBefore + 12; }, 1);
  int mostCoins = 0;
  // Each landing bumps the whole counter, which comes back to its size.
  const Node& coinCounter = *lobby.coinCurrency->GetNode().Parent();
  // Starts at full size, so any dip recorded during the wait below comes from a landing.
  float smallestCounter = 1;
  // The condition doubles as a sampler. The number of sprites in the air and the counter's scale
  // change from step to step, so their extremes are kept while waiting for the chain to end.
  driver.WaitUntil([&] {
    mostCoins = std::max(mostCoins, Flying(ItemType::Coin));
    smallestCounter = std::min(smallestCounter, coinCounter.LocalScale().x);
    return chainEnds > 0;
  });
  // 12 / 5 is 2.4, which rounds up to 3 sprites.
  EXPECT_EQ(mostCoins, 3) << "12 coins fly as one sprite for every five";
  EXPECT_LT(smallestCounter, 0.97f);
  // Lets the last bump settle before the scale is expected to be 1 again, and gives a second end
  // time to show.
  driver.Wait(2);

  EXPECT_EQ(chainEnds, 1);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  EXPECT_FALSE(PlayerDataManager::state->isLockInteration);
  EXPECT_FALSE(lobby.isCollecting);
  EXPECT_EQ(StarsShown(), Text::Number(PlayerDataManager::Star(), "N0"));
  EXPECT_EQ(CoinsShown(), Text::Number(coinsBefore + 12, "N0"));
  EXPECT_EQ(Flying(ItemType::Coin) + Flying(ItemType::Star), 0);
  EXPECT_FLOAT_EQ(coinCounter.LocalScale().x, 1);
  EXPECT_EQ(std::string(lobby.txtPoint->Text()), "+12");
}

TEST_F(LobbyFixture, WithoutCoinsTheStarsLandingCarriesTheChainToItsTailOnce) {
  const int coinsBefore = PlayerDataManager::Coin();
  // With no coins there is no coin flight whose landing could carry the chain on, so the star's
  // landing has to do it.
  WinInto(0);
  WaitForChainEnd();
  EXPECT_EQ(chainEnds, 1);
  // A flight that lands on the tail after it has run, as the events' key flights do, does not run it again.
  UIManagerLobby::Find()->InitStartSeasonPass();
  EXPECT_EQ(chainEnds, 1);
  EXPECT_EQ(PlayerDataManager::Coin(), coinsBefore);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  EXPECT_FALSE(PlayerDataManager::state->isLockInteration);
  EXPECT_EQ(StarsShown(), Text::Number(PlayerDataManager::Star(), "N0"));
}

TEST_F(LobbyFixture, AWinThatBringsNoSeasonKeysStillRunsTheChainToItsTailWithTheSeasonButtonShowing) {
  // The level is set before the win, so the lobby is already built for a player far enough on to
  // see the season button.
  PlayerDataManager::SetLevel(40);
  // The season's and the collect event's introductions were seen before, so nothing waits for a tap.
  Platform::Preferences::SetInt("InitFirstSeason", 1);
  Platform::Preferences::SetInt("InitFirstCollect", 1);
  WinInto(0);
  driver.WaitUntil([] { return UIManagerLobby::Find()->iconSeasonPass->GetNode().IsActiveSelf(); }, 5);
  // The button shows but no keys are due. This is the case where a chain that waited for a key's
  // landing would stay locked.
  FerrowIngameManager::gameEndInfo->eventCoinCount[GameEndInfo::EventType::SeasonPass] = 0;
  WaitForChainEnd();
  EXPECT_EQ(chainEnds, 1);
  EXPECT_FALSE(PlayerDataManager::state->isLockInteration);
}

TEST_F(LobbyFixture, TheSeasonKeysSetOffOnTheScreenBesideTheirButton) {
  PlayerDataManager::SetLevel(40);
  Platform::Preferences::SetInt("InitFirstSeason", 1);
  Platform::Preferences::SetInt("InitFirstCollect", 1);
  WinInto(0);
  driver.WaitUntil([] { return UIManagerLobby::Find()->iconSeasonPass->GetNode().IsActiveSelf(); }, 5);
  FerrowIngameManager::gameEndInfo->eventCoinCount[GameEndInfo::EventType::SeasonPass] = 3;
  const Rect screen = UIManagerLobby::Find()->iconSeasonPass->GetNode().Get<RectTransform>()->ScreenRect();
  const float width = static_cast<float>(Platform::Screen::Size().x);
  int keysSeen = 0;
  // Each extreme starts at the opposite edge, so the first key seen replaces both. With no key
  // seen they would still pass the checks below, which is why the key count is checked as well.
  float leftmost = width;
  float rightmost = 0;
  driver.WaitUntil(
      [&] {
        int flying = 0;
        for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
          if (node && node->IsActiveInHierarchy() && node->Get<EvenyKey>()) {
            ++flying;
            const Rect at = node->Get<RectTransform>()->ScreenRect();
            leftmost = std::min(leftmost, at.Center().x);
            rightmost = std::max(rightmost, at.Center().x);
          }
        keysSeen = std::max(keysSeen, flying);
        // Ends only after keys have been seen and all of them are gone again, so their positions
        // are sampled over the whole flight and not just at the start.
        return keysSeen > 0 && flying == 0;
      },
      15);
  EXPECT_GE(keysSeen, 3);
  EXPECT_GT(leftmost, 0) << "a key set off beyond the screen's left edge; the button is at " << screen.Center().x;
  EXPECT_LT(rightmost, width);
}

TEST_F(LobbyFixture, WithAWinStreakTheChainGoesOnOnlyOnceTheSeasonGaugeAndItsPassPopupAreDone) {
  PlayerDataManager::SetLevel(40);
  Platform::Preferences::SetInt("InitFirstSeason", 1);
  Platform::Preferences::SetInt("InitFirstCollect", 1);
  WinInto(0);
  driver.WaitUntil([] { return UIManagerLobby::Find()->iconSeasonPass->GetNode().IsActiveSelf(); }, 5);
  // A running streak of two, whose icons land before the gauge of three keys has filled; a bought pass shows its
  // list once the gauge is full.
  auto& player = *PlayerDataManager::state;
  player.winningEventData = std::make_shared<ResponsePacket_Login::WinningState>();
  player.winningEventData->user_win_streak.emplace().curr_win_streak = 2;
  player.winningEventData->my_group_ranking = 1;
  player.winningEventData->not_reward_ranking_list.emplace();
  // The largest int keeps the streak event from having expired, whatever the clock says when the
  // test runs.
  player.winningEventData->expire_timestamp = std::numeric_limits<int>::max();
  // The earlier record is the same as the current one, so the streak shows no change between them.
  player.preWinningEventData = player.winningEventData;
  player.isBuySeasonPass = true;
  FerrowIngameManager::gameEndInfo->eventCoinCount[GameEndInfo::EventType::SeasonPass] = 3;
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupVIPPass; }, 15);
  EXPECT_EQ(chainEnds, 0) << "the introductions and support gifts ran before the pass popup";
  // Closing the popup is what releases the chain; until then its end must not have been signalled.
  PopupManager::Instance().GetCurrentPopup()->OnPopupClose();
  WaitForChainEnd();
  EXPECT_EQ(chainEnds, 1);
  EXPECT_FALSE(PlayerDataManager::state->isLockInteration);
}

TEST_F(LobbyFixture, TheCollectEventIntroducesItselfOnceFromLevelNineWhateverStepItsRecordIsAt) {
  PlayerDataManager::SetLevel(9);
  // Marks the introduction as not yet seen, the opposite of what the season tests set up.
  Platform::Preferences::SetInt("InitFirstCollect", 0);
  WinInto(0);
  // A record past its first step with no points yet, or none at all: the introduction is still due once.
  MNCollectEvent* collect = MNCollectEvent::Find();
  ASSERT_NE(collect, nullptr);
  collect->currentStep = 2;
  collect->currentPoint = 0;
  // Either outcome ends the wait: with a record the introduction opens and holds the chain,
  // without one the chain runs straight to its end. The preference must be 1 in both cases.
  driver.WaitUntil(
      [this] { return chainEnds > 0 || PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupMissionStart; },
      20);
  EXPECT_EQ(Platform::Preferences::GetInt("InitFirstCollect"), 1);
  if (collect->CurrentCollectData()) {
    EXPECT_EQ(chainEnds, 0) << "the chain goes on when the introduction closes";
    PopupManager::Instance().GetCurrentPopup()->OnPopupClose();
  }
  WaitForChainEnd();
  EXPECT_EQ(chainEnds, 1);
  // Without a record there is nothing to show, and whoever waits on the closing still goes on.
  int closed = 0;
  // The callback is expected within the call itself, as no step of the driver lies between the
  // click and the check.
  if (!collect->CurrentCollectData()) collect->OnClickCollectPopup([&closed] { ++closed; });
  if (!collect->CurrentCollectData()) EXPECT_EQ(closed, 1);
}

TEST_F(LobbyFixture, ALobbyEnteredOtherwiseGrantsNothingAndLeavesInputOn) {
  WinInto(0);
  WaitForChainEnd();
  // The next level starts, which clears the hand-over, and is left for the lobby.
  PlayLevel(kQuietLevel);
  EXPECT_FALSE(*UIManagerLobby::isGetStar);
  // Coins are put into the result although the flag is cleared. If the lobby looked at the amount
  // alone, it would pay these 40.
  FerrowIngameManager::gameEndInfo->coinCount = 40;
  const int coinsBefore = PlayerDataManager::Coin();
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default);
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby && UIManagerLobby::Find(); });
  // The first win has already counted one end, and this is a new lobby that the earlier
  // subscription does not reach, so the count is reset and subscribed again.
  chainEnds = 0;
  UIManagerLobby::Find()->onRewardChainEnd.Subscribe([this] { ++chainEnds; });
  // Nothing is expected to happen, so there is no condition to wait for; a fixed time gives a
  // wrongly started chain the chance to show itself.
  driver.Wait(4);
  EXPECT_EQ(chainEnds, 0);
  EXPECT_EQ(PlayerDataManager::Coin(), coinsBefore);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  EXPECT_FALSE(PlayerDataManager::state->isLockInteration);
  EXPECT_EQ(Preferences::GetInt("Prologe"), 1);
}

TEST_F(LobbyFixture, LeavingTheLobbyInTheMiddleOfTheChainGivesInputBackAndLeavesNoCounterBehind) {
  WinInto(30);
  // The star in the air places the exit in the middle of the chain, with input still off.
  driver.WaitUntil([] { return Flying(ItemType::Star) == 1; }, 3);
  ASSERT_FALSE(Platform::EventSystem::IsEnabled());
  // A popup lifted the coins above itself and goes with the scene before it puts them back.
  UIManagerLobby::Find()->GetCurrenctPos(ItemType::Coin, false);
  // This parent belongs to the popup manager and outlives the lobby, so a counter left under it
  // would stay on screen in the next level.
  Node& overPopups = *PopupManager::Instance().currencyParents;
  ASSERT_EQ(overPopups.ChildCount(), 1);
  PlayLevel(kQuietLevel);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  EXPECT_EQ(overPopups.ChildCount(), 0);
}

TEST_F(LobbyFixture, ARewardListFliesItsCoinsFirstThenEachItemToItsPlaceAndEndsOnce) {
  WinInto(0);
  WaitForChainEnd();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  const int coinsBefore = PlayerDataManager::Coin();
  // The test itself adds the 500 coins to the player's data first; the list is then expected to
  // bring the counter up to that total, not to add to it.
  PlayerDataManager::GetSaveItem(ItemType::Coin, 500, EarnedBy::Test, "Test", "Test");
  int ends = 0;
  const auto reward = [](ItemType type, int count) {
    SpecReward row;
    row.item_id = static_cast<int>(type);
    row.reward_count = count;
    return row;
  };
  // The coins stand second in the list on purpose, so flying first cannot come from the order of
  // the rows.
  lobby.CreateRewardItem({reward(ItemType::BoosterHammer, 1), reward(ItemType::Coin, 500), reward(ItemType::Life, 2)},
                         [&ends] { ++ends; });
  EXPECT_FALSE(Platform::EventSystem::IsEnabled());
  // At one sprite for every five, 500 coins would make 100 sprites; the limit holds them at 8.
  driver.WaitUntil([] { return Flying(ItemType::Coin) == 8; }, 2);
  EXPECT_EQ(Flying(ItemType::BoosterHammer), 0) << "the items wait for the coins";
  driver.WaitUntil([] { return Flying(ItemType::BoosterHammer) == 1; }, 5);
  EXPECT_EQ(ends, 0);
  driver.WaitUntil([&ends] { return ends > 0; }, 5);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
  EXPECT_EQ(CoinsShown(), Text::Number(coinsBefore + 500, "N0"));
  driver.Wait(2);
  EXPECT_EQ(ends, 1);
}

TEST_F(LobbyFixture, ARewardListWithTwoCoinRowsCountsTheCounterUpFromTheOldTotalToTheNewOne) {
  WinInto(0);
  WaitForChainEnd();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  const int coinsBefore = PlayerDataManager::Coin();
  // Both rows are granted as one sum before either flies, so the counter has to start from the
  // total before the 30.
  PlayerDataManager::GetSaveItem(ItemType::Coin, 30, EarnedBy::Test, "Test", "Test");
  const auto reward = [](ItemType type, int count) {
    SpecReward row;
    row.item_id = static_cast<int>(type);
    row.reward_count = count;
    return row;
  };
  int ends = 0;
  lobby.CreateRewardItem({reward(ItemType::Coin, 10), reward(ItemType::Coin, 20)}, [&ends] { ++ends; });
  // Keeps only the digits, because the label may group thousands: "1,030" is read as 1030.
  const auto shown = [] {
    std::string digits;
    for (const char c : CoinsShown())
      if (c >= '0' && c <= '9') digits += c;
    return std::stoi(digits);
  };
  int previous = shown();
  int largestStep = 0;
  driver.WaitUntil([&] {
    const int now = shown();
    largestStep = std::max(largestStep, now - previous);
    previous = now;
    return ends > 0;
  });
  driver.Wait(1);
  EXPECT_EQ(shown(), coinsBefore + 30);
  // The smaller row is 10, so a counter that added a whole row in one step would move by 10 or 20
  // and fail here.
  EXPECT_LT(largestStep, 10) << "the counter jumped instead of counting up";
}

TEST_F(LobbyFixture, RewardsWithNothingToFlyOrNowhereToLandStillEndWithInputOn) {
  WinInto(0);
  WaitForChainEnd();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  const auto reward = [](ItemType type, int count) {
    SpecReward row;
    row.item_id = static_cast<int>(type);
    row.reward_count = count;
    return row;
  };
  struct Case {
    const char* what;
    std::vector<SpecReward> list;
  };
  // Each list leaves some or all of its rows without a flight. An end that waited for those
  // landings would not come, and input would stay off.
  const std::vector<Case> cases = {
      {"an empty list", {}},
      {"a box and a trophy, which have no place in the lobby",
       {reward(ItemType::RewardBox, 1), reward(ItemType::Tiara, 3)}},
      {"coins and lives of none", {reward(ItemType::Coin, 0), reward(ItemType::Life, 0)}},
      {"a life behind a box", {reward(ItemType::Life, 1), reward(ItemType::RewardBox, 1)}},
  };
  for (const Case& c : cases) {
    int ends = 0;
    lobby.CreateRewardItem(c.list, [&ends] { ++ends; });
    driver.WaitUntil([&ends] { return ends > 0; }, 5);
    // Time for a second end to arrive, so that the count of 1 means exactly once.
    driver.Wait(1.5f);
    EXPECT_EQ(ends, 1) << c.what;
    EXPECT_TRUE(Platform::EventSystem::IsEnabled()) << c.what;
  }
  // A bought coin reward of none.
  SpecReward none = reward(ItemType::Coin, 0);
  lobby.GetCoin(none);
  driver.Step(2);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

TEST_F(LobbyFixture, TheStoryChoicesCoinsAreGrantedAtOnceAndItsActionRunsOnceTheyHaveLanded) {
  WinInto(0);
  WaitForChainEnd();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  const int coinsBefore = PlayerDataManager::Coin();
  int actions = 0;
  // GetClearCoin returns a routine that does its work over several steps, so the lobby has to run
  // it before anything is granted.
  lobby.StartRoutine(lobby.GetClearCoin(50, [&actions] { ++actions; }));
  driver.Step(2);
  EXPECT_EQ(PlayerDataManager::Coin(), coinsBefore + 50);
  EXPECT_FALSE(Platform::EventSystem::IsEnabled()) << "the story choice's next step turns input back on";
  EXPECT_EQ(actions, 0);
  driver.WaitUntil([&actions] { return actions > 0; }, 5);
  driver.Wait(1.5f);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(chainEnds, 1) << "the level's chain does not run again";

  // A choice that pays nothing earns nothing and still goes on.
  lobby.StartRoutine(lobby.GetClearCoin(0, [&actions] { ++actions; }));
  // Three steps are far too few for a flight, so the action must run without waiting for a
  // landing.
  driver.Step(3);
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(PlayerDataManager::Coin(), coinsBefore + 50);
  // Input is left to the story's next step, which this test does not play, so it is turned back on
  // by hand.
  lobby.SetEventSystem(true);
}

TEST_F(LobbyFixture, TheToastShowsItsTextAtTheHeightAsked) {
  WinInto(0);
  WaitForChainEnd();
  UIManagerLobby::Find()->ShowSimpleAlert("Not now", -120);
  driver.Step();
  const UIAlert* shown = nullptr;
  for (const Ref<Node>& node : ObjectGenerator::Instance().ActivatedObjects())
    if (node && node->Get<UIAlert>()) shown = node->Get<UIAlert>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(std::string(shown->txtDesc->Text()), "Not now");
  // Only a lower bound, with one unit of slack: the toast may already have moved up from -120 by
  // the time it is read.
  EXPECT_GT(shown->GetNode().LocalPosition().y, -120.0f - 1);
}

TEST_F(LobbyFixture, ALiftedCounterShowsAbovePopupsAndGoesBackToItsPlaceInTheTopBar) {
  WinInto(0);
  WaitForChainEnd();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  // The currency node is the part inside the counter; its parent is the whole counter, which is
  // what gets lifted.
  Node& counter = *lobby.coinCurrency->GetNode().Parent();
  Node& bar = lobby.trCurrencyParents->GetNode();
  const int place = counter.SiblingIndex();
  const Vec3 at = counter.Position();
  Node& hearts = *lobby.heartCurrency->GetNode().Parent();
  Node& stars = *lobby.starCurrency->GetNode().Parent();
  const Vec3 heartsAt = hearts.Position(), starsAt = stars.Position();
  lobby.GetCurrenctPos(ItemType::Coin, false);
  EXPECT_EQ(counter.Parent(), PopupManager::Instance().currencyParents.Get());
  EXPECT_NEAR(counter.Position().x, at.x, 1);
  EXPECT_NEAR(counter.Position().y, at.y, 1);
  // Its neighbours keep their places, rather than closing up under it and hiding its count.
  driver.Step(2);
  EXPECT_NEAR(hearts.Position().x, heartsAt.x, 1);
  EXPECT_NEAR(stars.Position().x, starsAt.x, 1);
  EXPECT_NEAR(counter.Position().x, at.x, 1);
  // A second lift, and a return of a counter that was never lifted, change nothing.
  lobby.GetCurrenctPos(ItemType::Coin, false);
  // The star was not lifted, so its return must leave it in the bar.
  lobby.GetCurrenctPos(ItemType::Star, true);
  EXPECT_EQ(lobby.starCurrency->GetNode().Parent()->Parent(), &bar);

  lobby.GetCurrenctPos(ItemType::Coin, true);
  EXPECT_EQ(counter.Parent(), &bar);
  EXPECT_EQ(counter.SiblingIndex(), place);
  driver.Step(2);
  EXPECT_NEAR(counter.Position().x, at.x, 1);
}

TEST_F(LobbyFixture, CountersLiftedTogetherGoBackInTheirOwnOrderWhateverOrderTheyReturnIn) {
  WinInto(0);
  WaitForChainEnd();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  Node& bar = lobby.trCurrencyParents->GetNode();
  // Lists the active children from first to last, so a hidden place holder does not disturb the
  // comparison.
  const auto order = [&bar] {
    std::vector<Node*> counters;
    for (Node* child : bar.Children())
      if (child->IsActiveSelf()) counters.push_back(child);
    return counters;
  };
  const std::vector<Node*> before = order();
  ASSERT_EQ(before.size(), 3u);
  // The lives popup lifts coins and lives, in that order, and puts them back in the same order.
  const std::vector<std::vector<ItemType>> returns = {{ItemType::Coin, ItemType::Life},
                                                      {ItemType::Life, ItemType::Coin}};
  for (const std::vector<ItemType>& back : returns) {
    lobby.GetCurrenctPos(ItemType::Coin, false);
    lobby.GetCurrenctPos(ItemType::Life, false);
    for (ItemType type : back) lobby.GetCurrenctPos(type, true);
    driver.Step(1);
    EXPECT_EQ(order(), before);
    // Hidden children are skipped by the order above, so the bar's plain child count is checked
    // too.
    EXPECT_EQ(bar.ChildCount(), 3) << "no place holder is left behind";
  }
}

TEST(UIManagerLobbyCoins, ACoinRewardFliesOneSpriteForEveryFiveAndAtMostEight) {
  // 6 coins round up to 2 sprites, 40 reach the limit of 8 exactly, and 1000 would make 200
  // without it. Zero coins make none.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {40, 8}, {1000, 8}};
  for (const auto& [coins, sprites] : cases) EXPECT_EQ(UIManagerLobby::CheckCoinCnt(coins), sprites) << coins;
}

}  // namespace

namespace {

// The picture the level shows behind its board is the lobby's backdrop alone: taken with the interface and the open
// popup out of it, which show again afterwards.
TEST_F(LobbyFixture, TheLevelsBackgroundIsTheLobbysBackdropWithoutItsInterface) {
  WinInto(0);
  WaitForChainEnd();
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ASSERT_TRUE(lobby.pnHomeUi);
  ScreenShot& shot = ScreenShot::Instance();
  // Cleared first, so that a texture found afterwards was taken by this call and not left from an
  // earlier one.
  shot.saveTexture = nullptr;
  shot.SetImage();
  ASSERT_NE(shot.saveTexture, nullptr);
  EXPECT_EQ(shot.saveTexture->Size(),
            Vec2i(static_cast<int>(lobby.cvsLobby->Width()), static_cast<int>(lobby.cvsLobby->Height())));
  EXPECT_TRUE(lobby.pnHomeUi->IsActiveSelf());

  // The same screen with its interface differs from the picture where the counters, the play button and the tab bar
  // stand.
  const Texture withUi = Rendering::Screenshot().Resized(shot.saveTexture->Size());
  int differing = 0;
  const Vec2i size = withUi.Size();
  // Every fourth pixel in both directions is enough for a share of the screen and costs a
  // sixteenth of the reads.
  for (int y = 0; y < size.y; y += 4)
    for (int x = 0; x < size.x; x += 4) {
      const Pixel a = withUi.GetPixel({x, y});
      const Pixel b = shot.saveTexture->GetPixel({x, y});
      // The three channel differences are added up, and sums up to 60 are ignored, so slight
      // changes from the resizing do not count as interface.
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++differing;
    }
  // The limit is a twentieth of the samples. At 400 by 800 there are 100 * 200 = 20000 samples, so
  // more than 1000 must differ.
  EXPECT_GT(differing, size.x / 4 * size.y / 4 / 20) << "the interface is in the picture";
}

}  // namespace
