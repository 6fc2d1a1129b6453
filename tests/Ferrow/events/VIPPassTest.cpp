/*
 * Plays the season pass in the whole game: buying it from a simulated store, then claiming and
 * scrolling on its track. StartWithBackend boots the game and ReachSeason brings the player to a
 * fixed record, which the tests then change through taps and popups. Expectations compare the
 * record in memory, the JSON saved in the preferences and the nodes on the screen. The store's
 * answer is set before the tap on Buy, because it decides how the purchase ends. Results arrive
 * some frames later, so the tests wait for a popup, a flag or the loading cover before they read
 * state.
 */
#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/events/VIPPassPopups.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/widgets/RewardSeason.h"
#include "Ferrow/shop/IAPManager.h"
#include "Larchway.Module.Template/loading/Loading.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/scene/Node.h"
#include "Platform/services/InAppStore.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "support/platform/Driver.h"

namespace {

void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

Platform::SimulatedInAppStore& Store() {
  return static_cast<Platform::SimulatedInAppStore&>(Platform::InAppStore::Service());
}

/// A quiet lobby with the store ready and a player on step 2 of the season.
void ReachSeason(Driver& driver) {
  const auto quiet = [] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  };
  driver.WaitUntil(quiet);
  // A new player begins in the first level, not in the Lobby. With level 1 cleared and uploaded,
  // the restart leads to the Lobby that the next wait asks for.
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  driver.WaitUntil([] {
    // The wait polls while scenes and managers are still coming up, so they are tested for null
    // before use. Input must be enabled too, or the tests' taps would do nothing.
    const SceneControlManager* scenes = SceneControlManager::Find();
    return IAPManager::Find() && IAPManager::Find()->IsStoreInitialized && PlayerDataManager::state->isLoginSuccess &&
           scenes && scenes->currentSceneType == E_SCENE::Lobby && !scenes->IsSwitching() && UIManagerLobby::Find() &&
           Platform::EventSystem::IsEnabled();
  });
  driver.Wait(3);
  UserData& record = *PlayerDataManager::state->userData;
  // Low enough for a fill by the pass to show; the failed purchase expects these same 2 lives.
  record.life = 2;
  PlayerDataManager::GainSeasonPass(1, true);
  PlayerDataManager::GainSeasonPass(1, true);
  // Set outright after the two gains, so the key count is 9 whatever they added.
  record.season_pass_key = 9;
  PlayerDataManager::state->currentSeasonLevel = 2;
}

// Parses the saved JSON anew on each call. A value seen here has been saved, whereas the state in
// memory could hold it without any save.
UserData Stored() { return UserData::FromJson(Platform::Preferences::GetString("UserData")); }

// Track 0 is the free one and 1 the VIP one; null means that the step has no row on that track.
// The pointer is borrowed, so the tests call this again after a change.
const UserSeasonPassData* Row(int step, int track) {
  for (const auto& row : PlayerDataManager::GetSeasonPassData(step))
    if (row->is_season_pass == track) return row.get();
  return nullptr;
}

// Looks a slot up by the step it is bound to now, because the list reuses slots as it scrolls.
// Null means that no slot holds the step at present.
SeasonPassSlot* SlotOf(PopupSeasonPass& pass, int step) {
  for (const auto& item : pass.dynamicContent->childItems)
    if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get()); slot && slot->idx == step) return slot;
  return nullptr;
}

PopupSeasonPass& OpenPass(Driver& driver) {
  auto* pass = PopupManager::Instance().Open<PopupSeasonPass>(E_Popup::PopupVIPPass);
  pass->Init(true, PlayerDataManager::SeasonPassKey(), true);
  driver.Wait(1);
  return *pass;
}

TEST(VIPPass, ABoughtPassIsSavedAtOnceFillsTheLivesAndOpensTheLocksAfterItsRewardsFlyHome) {
  Driver driver(StartWithBackend);
  ReachSeason(driver);
  PopupSeasonPass& pass = OpenPass(driver);
  SeasonPassSlot* step1 = SlotOf(pass, 1);
  ASSERT_NE(step1, nullptr);
  EXPECT_TRUE(step1->pnLock->IsActiveSelf());

  Store().answer = Platform::ServiceOutcome::Succeeded;
  driver.Tap("BuyVip");
  driver.Wait(1);
  // The ready store's amount and currency.
  const auto* activate = dynamic_cast<PopupVIPPassActivate*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_NE(activate, nullptr);
  EXPECT_EQ(activate->txtPrice->Text(), "4.99 USD");
  driver.Tap("Buy");
  driver.WaitUntil(
      [] {
        return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseOK &&
               !Loading::Instance().IsLoading();
      },
      10);
  // Taken and on the disk before the thanks shows, so a crash from here on keeps it.
  EXPECT_TRUE(PlayerDataManager::IsSeasonPass());
  EXPECT_EQ(Stored().is_season_pass, 1);
  EXPECT_EQ(PlayerDataManager::state->userData->life, PlayerDataManager::SeasonPassMoreLife());
  ASSERT_NE(Row(0, 1), nullptr);
  EXPECT_EQ(Row(0, 1)->is_reward, 1) << "step 0's VIP row counts as claimed";
  // Stays set until the locks on the track have opened, which is why a wait further down watches
  // for it to clear.
  EXPECT_TRUE(PlayerDataManager::state->isBuySeasonPass);

  driver.Wait(1);
  driver.Tap("Ok");
  // Both popups name their button Ok. Waiting for the type to change keeps the second tap from
  // landing on the first popup.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupVIPPassActRewards; },
                   10);
  driver.Wait(1);
  driver.Tap("Ok");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupVIPPass; }, 10);
  // Fetched anew, not through `pass`, since the popup now on top may be another instance. A wrong
  // type throws here rather than giving null.
  auto& unlocked = dynamic_cast<PopupSeasonPass&>(*PopupManager::Instance().GetCurrentPopup());
  EXPECT_TRUE(unlocked.isSeasonPassBuy) << "the locks are still opening";
  EXPECT_EQ(driver.Find("VipClaim"), nullptr);
  driver.WaitUntil([] { return !PlayerDataManager::state->isBuySeasonPass; }, 5);
  driver.Wait(0.5f);
  EXPECT_FALSE(SlotOf(unlocked, 1)->pnLock->IsActiveSelf());
  // The VIP claim that the unlock shows stands as the free one does, inside its card.
  const Node* freeClaim = SlotOf(unlocked, 1)->GetNode().FindDescendant("FreeClaim");
  const Node* vipClaim = SlotOf(unlocked, 1)->GetNode().FindDescendant("VipClaim");
  ASSERT_TRUE(freeClaim && vipClaim && vipClaim->IsActiveInHierarchy());
  EXPECT_EQ(vipClaim->Get<RectTransform>()->ScreenRect().Size(), freeClaim->Get<RectTransform>()->ScreenRect().Size());
}

TEST(VIPPass, APassWhosePopupWentBeforeTheStoreAnsweredBringsItsLivesAllTheSame) {
  Driver driver(StartWithBackend);
  ReachSeason(driver);
  PopupVIPPassActivate::Open(nullptr, false, {}, nullptr);
  driver.Wait(1);
  Store().answer = Platform::ServiceOutcome::Succeeded;
  driver.Tap("Buy");
  // Leaves no popup to take the store's answer. The wait below therefore watches the record and
  // the loading cover, not a popup type.
  PopupManager::Instance().DeleteAllPopup();
  driver.WaitUntil([] { return PlayerDataManager::IsSeasonPass() && !Loading::Instance().IsLoading(); }, 10);
  EXPECT_EQ(PlayerDataManager::state->userData->life, PlayerDataManager::SeasonPassMoreLife());
  EXPECT_EQ(Stored().is_season_pass, 1);
}

TEST(VIPPass, AFailedPurchaseChangesNothing) {
  Driver driver(StartWithBackend);
  ReachSeason(driver);
  PopupVIPPassActivate::Open(nullptr, false, {}, nullptr);
  driver.Wait(1);
  Store().answer = Platform::ServiceOutcome::Failed;
  driver.Tap("Buy");
  // The checks below would also hold before the store answers, so they mean something only once
  // the failure popup shows that the answer came.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupShopPurchaseFail; }, 10);
  EXPECT_FALSE(PlayerDataManager::IsSeasonPass());
  EXPECT_EQ(PlayerDataManager::state->userData->life, 2);
  EXPECT_FALSE(PlayerDataManager::state->isBuySeasonPass);
}

TEST(SeasonPassTrack, TheBankFollowsASetUpThatKeepsItsList) {
  Driver driver(StartWithBackend);
  ReachSeason(driver);
  PopupSeasonPass& pass = OpenPass(driver);
  // The bank is the list's last item. The pointer is read again after the second Init, so it
  // relies on that set-up not rebuilding the list.
  const SeasonSlotSafe* bank = pass.dynamicContent->lastItem->GetNode().Get<SeasonSlotSafe>();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->txtCoin->Text(), "0/5000");

  // The step animation's last set-up after a grant that reached the last step with 25 keys to spare.
  const auto& rows = *SpecDataManager::Instance().specData.season_pass;
  int total = 0;
  for (const auto& row : rows) total += row.goal_value;
  PlayerDataManager::state->userData->season_pass_step = static_cast<int>(rows.size()) - 1;
  // `total` is the sum of the goals of all steps, so 25 keys remain beyond it. The bank then shows
  // 200 coins, which works out at 8 for each spare key.
  PlayerDataManager::state->userData->season_pass_key = total + 25;
  pass.Init(true, 0, false);
  EXPECT_EQ(bank->txtCoin->Text(), "200/5000");
}

TEST(SeasonPassTrack, AClaimTapPaysItsStepOnceAfterTheListRecycledItsSlots) {
  Driver driver(StartWithBackend);
  ReachSeason(driver);
  PopupSeasonPass& pass = OpenPass(driver);
  const auto& rows = *SpecDataManager::Instance().specData.season_pass;
  SeasonPassSlot* shown = SlotOf(pass, 1);
  ASSERT_NE(shown, nullptr);
  // A copy, since the slot's own specification changes when the slot is bound to another step.
  const std::vector<SpecReward> rewards = shown->specNomal.specReward;
  ASSERT_EQ(rewards.size(), 1u);
  ASSERT_EQ(rewards[0].Item(), ItemType::Coin);
  const int before = PlayerDataManager::Coin();

  // The track scrolls to its end and back, so that its slots are bound to other steps and then to these again.
  for (int step : {static_cast<int>(rows.size()) - 1, 2, static_cast<int>(rows.size()) / 2, 0}) {
    // With 30 steps, for instance, the visits go to 29, 2, 15 and 0. The pause lets the list bind
    // its slots before the next jump.
    pass.dynamicContent->FocusItem(step);
    driver.Wait(0.5f);
  }
  SeasonPassSlot* step1 = SlotOf(pass, 1);
  ASSERT_NE(step1, nullptr);
  const Node* claim = step1->GetNode().FindDescendant("FreeClaim");
  ASSERT_TRUE(claim && claim->IsActiveInHierarchy());
  // Tapped by position, because other slots have a FreeClaim of the same name.
  driver.TapAt(claim->Get<RectTransform>()->ScreenRect().Center());
  driver.Wait(0.5f);
  // The paid coins show over the free reward's icon for a moment.
  ASSERT_EQ(step1->objRewardList.size(), 1u);
  const Ref<Node> flyOut = step1->objRewardList.front();
  ASSERT_TRUE(flyOut && flyOut->IsActiveInHierarchy());
  EXPECT_EQ(flyOut->Parent(), &step1->imgIcon->GetNode());
  const auto icons = flyOut->GetAllInChildren<RewardSeason>();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->txtRewardCnt->Text(), "x" + std::to_string(rewards[0].reward_count));
  // It stands within the step that paid, drawn over its neighbours, so that it is not read as another step's reward.
  driver.Wait(0.5f);
  EXPECT_TRUE(step1->GetRect().ScreenRect().Contains(icons[0]->GetNode().Get<RectTransform>()->ScreenRect().Center()));
  // Siblings are drawn in order, so the last child lies on top of the others.
  EXPECT_EQ(step1->GetNode().SiblingIndex(), step1->GetNode().Parent()->ChildCount() - 1);
  driver.WaitUntil([&flyOut] { return !flyOut->IsActiveSelf(); }, 6);

  // One tap pays step 1 once; step 2, whose slot may have been this one before, stays to be claimed.
  EXPECT_EQ(PlayerDataManager::Coin(), before + rewards[0].reward_count);
  EXPECT_EQ(Row(1, 0)->is_reward, 1);
  // Step 2 would be claimed here too if a reused slot still acted on a tap for an earlier step.
  EXPECT_EQ(Row(2, 0)->is_reward, 0);
  EXPECT_EQ(Row(1, 1)->is_reward, 0) << "the VIP reward needs the pass";
  EXPECT_EQ(Stored().user_season_pass_reward_list.size(),
            PlayerDataManager::state->userData->user_season_pass_reward_list.size());
  // The design rows keep their track mark: what was paid was a copy.
  for (const SpecReward& row : *SpecDataManager::Instance().specData.reward) EXPECT_EQ(row.isPass, 0);
}

TEST(SeasonPassTrack, ARewardTappedWhileTheTrackGlidesStopsTheTrackUnderItsBubble) {
  Driver driver(StartWithBackend);
  ReachSeason(driver);
  PopupSeasonPass& pass = OpenPass(driver);
  Platform::ScrollView& scroll = *pass.dynamicContent->parentScroll;
  // A quick flick along the track, towards its later steps, leaves it gliding.
  const Vec2 centre = scroll.GetRect().ScreenRect().Center();
  driver.Drag(centre - Vec2{0, 200}, centre + Vec2{0, 200}, 3);
  // Without any remaining speed the track would rest anyway, and the check at the end would prove
  // nothing.
  ASSERT_GT(std::abs(scroll.velocity.y), 0.f);
  // A later step's free reward, in view: its bubble opens.
  const Node* icon = nullptr;
  for (const auto& item : pass.dynamicContent->childItems)
    if (auto* slot = dynamic_cast<SeasonPassSlot*>(item.Get()); slot && slot->idx > 3) {
      const Node* found = slot->GetNode().FindDescendant("RewardIcon");
      if (found && scroll.Viewport().ScreenRect().Contains(found->Get<RectTransform>()->ScreenRect().Center())) {
        icon = found;
        break;
      }
    }
  ASSERT_NE(icon, nullptr);
  driver.TapAt(icon->Get<RectTransform>()->ScreenRect().Center());
  driver.Step();
  const Vec2 at = scroll.content->AnchoredPosition();
  driver.Wait(0.5f);
  // Half a second of gliding would move the content, so exact equality means that the track
  // stopped at the tap.
  EXPECT_EQ(scroll.content->AnchoredPosition(), at);
}

}  // namespace
