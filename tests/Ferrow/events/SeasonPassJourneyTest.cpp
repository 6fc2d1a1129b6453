#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/SeasonPassButton.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Ferrow/lobby/widgets/EvenyKey.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/services/InAppStore.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/Slider.h"

namespace {

/// A player who plays into the season's start level and on, against the real lobby chain.
class SeasonPassJourney : public LevelFixture {
protected:
  /// Plays level `id` of that difficulty and wins it; the lobby's chain then runs.
  void WinLevel(int id, int difficulty) {
    PlayLevel(id, difficulty);
    EndLevel(Pebblegrid::GameState::Success);
  }

  /// Enters level `id` of that difficulty and leaves it running.
  void PlayLevel(int id, int difficulty) {
    // The store's review prompt, which follows the first daily calendar, is answered at once.
    Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
    Pebblegrid::GameJsonData record =
        Pebblegrid::TestLevel{.rows = {"R G B", "G B R", "B R G"}, .goals = "N:R:10"}.ToRecord();
    record.id = id;
    record.difficulty = difficulty;
    // The player stands on that level, as after winning the ones before it, and met the team page on the way.
    PlayerDataManager::state->userData->gid = id;
    Platform::Preferences::SetInt("InitGuildDialog", 1);
    *FerrowIngameManager::gameStartMapData = record;
    SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::Fade_Default);
    driver.WaitUntil([] { return SceneControlManager::Instance().IsSwitching(); });
    EnterLevel();
  }

  void WaitForPopup(E_Popup kind) {
    driver.WaitUntil([kind] { return PopupManager::Instance().GetCurrentPopupType() == kind; }, 60);
    driver.Wait(0.8f);
  }

  /// Closes whatever the lobby's chain opens until it is quiet.
  void SettleLobby() {
    CloseWhatIsOpen();
    // The chain's later steps may open after a quiet moment.
    driver.Wait(2);
    CloseWhatIsOpen();
  }

  void CloseWhatIsOpen() {
    for (int i = 0; i < 10 && PopupManager::Instance().IsOpendedPopup(); ++i) {
      // The day's calendar gift is taken rather than put away.
      Popup* shown = PopupManager::Instance().GetCurrentPopup();
      if (auto* calendar = dynamic_cast<PopupDailyEvent*>(shown)) calendar->OnClickReceive();
      // The cookie and balloon weeks introduce themselves; while they run only their close button puts them away.
      else if (shown && (shown->type == E_Popup::PopupPumbleCookie || shown->type == E_Popup::PopupBalloonCollect))
        driver.Tap("Panel/Close");
      else
        driver.PressBack();
      driver.Wait(1.5f);
    }
    driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 20);
  }

  SeasonButton& Button() const { return *UIManagerLobby::Find()->iconSeasonPass; }
};

TEST_F(SeasonPassJourney, TheSeasonIsIntroducedAtItsLevelAndLaterWinsFlyKeysIntoThePass) {
  // The win that reaches the season's level introduces it, with the button's arrow and the track's three taps.
  WinLevel(35, 0);
  WaitForPopup(E_Popup::PopupVIPPassStart);
  EXPECT_TRUE(Button().GetNode().IsActiveSelf());
  EXPECT_TRUE(Button().isTutorial);
  driver.Tap("PopupVIPPassStart/Dialog/Panel/Content/Go/Ok");
  driver.Wait(1);
  driver.Tap("SeasonButton");
  WaitForPopup(E_Popup::PopupVIPPass);
  auto& pass = dynamic_cast<PopupSeasonPass&>(*PopupManager::Instance().GetCurrentPopup());
  driver.WaitUntil([&] { return pass.pnTutorial->IsActiveSelf(); }, 10);
  SeasonPassSlot* first = nullptr;
  for (const auto& item : pass.dynamicContent->childItems)
    if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get()); slot && slot->idx == 0) first = slot;
  ASSERT_NE(first, nullptr);
  // The free reward, the key gauge, the VIP reward: the box that explains each leaves it in view.
  const std::array<Node*, 3> explained{first->nomalCanvas.Get(), pass.pnKeyGague.Get(), first->premiumCanvas.Get()};
  for (int tap = 0; tap < 3; ++tap) {
    EXPECT_TRUE(pass.isTutorial);
    driver.Wait(0.3f);
    EXPECT_FALSE(RectTransform::Of(*pass.tutorialBoxNode)
                     .WorldRect()
                     .Overlaps(RectTransform::Of(*explained[static_cast<std::size_t>(tap)]).WorldRect()))
        << "tutorial step " << tap;
    driver.Tap("PassTutorial");
  }
  WaitForPopup(E_Popup::PopupVIPPassActivate);
  EXPECT_FALSE(pass.isTutorial);
  driver.PressBack();
  driver.Wait(1);
  driver.PressBack();
  SettleLobby();
  EXPECT_EQ(PlayerDataManager::SeasonPassKey(), 0) << "the start level earns no keys";

  // A hard level's five keys reach step 1 (four keys) and fly to the button; its rewards wait there.
  WinLevel(36, 2);
  driver.WaitUntil([] { return PlayerDataManager::SeasonPassKey() == 5; }, 60);
  // The keys are granted as they set off; the gauge starts with them and moves before the first has landed.
  std::vector<Ref<Node>> keys;
  for (EvenyKey* key : ItemGetTween::Instance().trParentPos->GetAllInChildren<EvenyKey>())
    keys.emplace_back(&key->GetNode());
  ASSERT_FALSE(keys.empty());
  const auto isAnyLanded = [&] {
    return std::ranges::any_of(keys, [](const Ref<Node>& key) { return !key || !key->IsActiveSelf(); });
  };
  driver.WaitUntil([&] { return Button().imgFill->Value() > 0 || isAnyLanded(); }, 10);
  EXPECT_GT(Button().imgFill->Value(), 0.f);
  EXPECT_FALSE(isAnyLanded()) << "the gauge waited for a key to land";
  SettleLobby();
  EXPECT_EQ(PlayerDataManager::SeasonPass(), 1);
  EXPECT_TRUE(Button().noti->IsActiveSelf());
  EXPECT_EQ(PlayerDataManager::GetSeasonPassRewardCnt(), 2);

  // The free reward of step 1 is claimed in the pass, and saved.
  const int coins = PlayerDataManager::Coin();
  driver.Tap("SeasonButton");
  WaitForPopup(E_Popup::PopupVIPPass);
  driver.Wait(1);
  driver.Tap("FreeClaim");
  driver.Wait(0.5f);
  EXPECT_GT(PlayerDataManager::Coin(), coins);
  EXPECT_EQ(PlayerDataManager::GetSeasonPassRewardCnt(), 1);
}

TEST_F(SeasonPassJourney, BuyingThePassFromTheIntroductionLetsTheRestOfTheWinsChainFollowThePassPopup) {
  WinLevel(35, 0);
  WaitForPopup(E_Popup::PopupVIPPassStart);
  int chainEnds = 0;
  UIManagerLobby::Find()->onRewardChainEnd.Subscribe([&chainEnds] { ++chainEnds; });
  driver.Tap("PopupVIPPassStart/Dialog/Panel/Content/Go/Ok");
  driver.Wait(1);
  driver.Tap("SeasonButton");
  WaitForPopup(E_Popup::PopupVIPPass);
  auto& pass = dynamic_cast<PopupSeasonPass&>(*PopupManager::Instance().GetCurrentPopup());
  driver.WaitUntil([&] { return pass.pnTutorial->IsActiveSelf(); }, 10);
  for (int tap = 0; tap < 3; ++tap) {
    driver.Wait(0.3f);
    driver.Tap("PassTutorial");
  }
  WaitForPopup(E_Popup::PopupVIPPassActivate);
  static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service()).answer =
      Platform::ServiceOutcome::Succeeded;
  driver.Tap("Buy");
  WaitForPopup(E_Popup::PopupShopPurchaseOK);
  ASSERT_TRUE(PlayerDataManager::IsSeasonPass());
  EXPECT_EQ(chainEnds, 0);
  driver.Tap("Ok");
  WaitForPopup(E_Popup::PopupVIPPassActRewards);
  driver.Tap("Ok");
  WaitForPopup(E_Popup::PopupVIPPass);
  driver.WaitUntil([] { return !PlayerDataManager::state->isBuySeasonPass; }, 10);
  EXPECT_EQ(chainEnds, 0) << "the chain waits for the pass popup";
  driver.PressBack();
  // The rest of the chain comes now; the test closes it until the lobby is quiet.
  for (int i = 0; i < 5 && chainEnds == 0; ++i) SettleLobby();
  EXPECT_EQ(chainEnds, 1);
  EXPECT_TRUE(Platform::EventSystem::IsEnabled());
}

TEST_F(SeasonPassJourney, AtTheMonthsTurnTheBankAndTheUnclaimedVipRewardsArePaidEvenAfterAQuitBeforeTheEndPopup) {
  // A VIP player at the last step with 37 keys past it, every free reward claimed.
  PlayerDataManager::IsResetSeasonData();
  const auto& steps = *SpecDataManager::Instance().specData.season_pass;
  int total = 0;
  for (const SpecSeasonPassReward& step : steps) total += step.goal_value;
  for (std::size_t i = 1; i < steps.size(); ++i) PlayerDataManager::GainSeasonPass(1, true);
  for (std::size_t i = 0; i < steps.size(); ++i) PlayerDataManager::UpdateSeasonPassData(static_cast<int>(i), 0, 1);
  PlayerDataManager::UpdateSeasonPassData(0, 1, 1);
  PlayerDataManager::SetSeasonPass(1);
  PlayerDataManager::state->userData->season_pass_key = total + 36;
  Platform::Preferences::SetInt("InitFirstSeason", 1);
  // The cookie and balloon weeks have introduced themselves already.
  Platform::Preferences::SetInt("Popup_PumbleCookie", 1);
  Platform::Preferences::SetInt("Popup_BalloonCollect", 1);
  // The win's key makes 37.
  WinLevel(40, 0);
  SettleLobby();
  ASSERT_EQ(PlayerDataManager::SeasonPassKey(), total + 37);

  // Into the first hour of the next Pacific month.
  driver.MoveClock(TimeSpan::FromSeconds(MNTimer::GetSeasonPassTime() + 600));
  WaitForPopup(E_Popup::PopupVIPPassEnd);
  EXPECT_FALSE(PlayerDataManager::IsSeasonPass());
  EXPECT_FALSE(Button().GetNode().IsActiveSelf());
  // The player quits before the end popup closes; the next start shows it again, with the same payout.
  driver.Restart();
  WaitForPopup(E_Popup::PopupVIPPassEnd);
  const std::vector<SpecReward> payout = PlayerDataManager::ResetFindMonthItemData();
  int coins = 0;
  int vipRewards = 0;
  for (const SpecReward& reward : payout) {
    if (reward.Item() == ItemType::Coin) coins += reward.reward_count;
    vipRewards += reward.isPass;
  }
  EXPECT_GT(vipRewards, 0) << "every VIP step but the first pays";
  EXPECT_TRUE(std::ranges::any_of(payout, [](const SpecReward& reward) {
    return reward.Item() == ItemType::Coin && reward.reward_count == 300 && reward.isPass == 0;
  })) << "37 keys past the last step bank 300 coins";

  // The new day's calendar opens over it, and after more than a week away (the month's turn can be weeks ahead) the
  // comeback gift before the calendar; once they are taken, the end popup is back on top.
  driver.Wait(2);
  if (PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupComebackReward) {
    // A box: the first tap opens it, the next sends its items home.
    driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
    driver.Tap("PopupItemReward/Tap");
    driver.Wait(2);
    driver.Tap("PopupItemReward/Tap");
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() != E_Popup::PopupComebackReward; }, 10);
    driver.Wait(2);
  }
  if (auto* calendar = dynamic_cast<PopupDailyEvent*>(PopupManager::Instance().GetCurrentPopup())) {
    calendar->OnClickReceive();
    // Its rewards fly home first.
    driver.Wait(4);
  }
  WaitForPopup(E_Popup::PopupVIPPassEnd);
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
  const int before = PlayerDataManager::Coin();
  driver.Tap("PopupVIPPassEnd/Dialog/Panel/Content/Ok");
  driver.WaitUntil([] { return !PlayerDataManager::state->isResetSeasonPass; }, 20);
  EXPECT_EQ(PlayerDataManager::Coin(), before + coins);
  // A month of VIP steps repeats its items; the popup lists each once, with its total, so that the list fits its page.
  const auto listed = [] {
    const auto* shown = dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
    return shown ? &shown->listItem : nullptr;
  };
  driver.WaitUntil([&] { return listed() && !listed()->empty(); }, 20);
  std::vector<ItemType> counted;
  int listedCoins = 0;
  for (const Lease<RewardItem>& item : *listed()) {
    if (IsTimedItem(item->rewardType)) continue;
    EXPECT_EQ(std::ranges::count(counted, item->rewardType), 0) << EnumName(item->rewardType) << " listed twice";
    counted.push_back(item->rewardType);
    if (item->rewardType == ItemType::Coin) listedCoins += item->rewardCnt;
  }
  EXPECT_EQ(listedCoins, coins);
  EXPECT_TRUE(PlayerDataManager::ResetFindMonthItemData().empty()) << "paid once";
  EXPECT_EQ(PlayerDataManager::SeasonPassKey(), 0);
}

TEST_F(SeasonPassJourney, AMonthThatTurnsDuringALevelEndsTheSeasonWithOneEndPopup) {
  PlayerDataManager::IsResetSeasonData();
  PlayerDataManager::state->userData->season_pass_key = 2;
  Platform::Preferences::SetInt("InitFirstSeason", 1);
  Platform::Preferences::SetInt("Popup_PumbleCookie", 1);
  Platform::Preferences::SetInt("Popup_BalloonCollect", 1);
  int endPopups = 0;
  const Subscription counting =
      PopupManager::OnPopupTransitionEvent().Subscribe([&endPopups](PopupTransitionEvent event, E_Popup type) {
        if (event == PopupTransitionEvent::PreEnter && type == E_Popup::PopupVIPPassEnd) ++endPopups;
      });
  PlayLevel(40, 0);
  driver.MoveClock(TimeSpan::FromSeconds(MNTimer::GetSeasonPassTime() + 600));
  EndLevel(Pebblegrid::GameState::Success);
  WaitForPopup(E_Popup::PopupVIPPassEnd);
  int chainEnds = 0;
  UIManagerLobby::Find()->onRewardChainEnd.Subscribe([&chainEnds] { ++chainEnds; });
  // The won level's chain runs on under it and comes to the season's turn too; its taps come back then.
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 30);
  for (int i = 0; i < 5 && chainEnds == 0; ++i) SettleLobby();
  counting.Cancel();
  EXPECT_EQ(endPopups, 1);
  EXPECT_EQ(chainEnds, 1) << "the end popup's close carries the rest of the chain";
  EXPECT_FALSE(PlayerDataManager::state->isResetSeasonPass) << "its close ended the season";
  EXPECT_EQ(PlayerDataManager::SeasonPassKey(), 0) << "the won level's key came in the old month's turn";
}

}  // namespace
