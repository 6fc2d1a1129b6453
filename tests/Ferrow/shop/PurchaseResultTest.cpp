/*
 * Plays the end of a purchase in the running lobby with simulated taps: the thanks popup, the
 * failure popup and the reward boxes. Each test starts its own Driver and brings the player to a
 * quiet lobby before opening anything. Rewards are granted through PlayerDataManager, while the
 * popups are only told what to show, so the tests compare the stored balance, the shown balance
 * and the stack of open popups. What a tap does depends on the phase it lands in, so most taps
 * come after a wait for a state or a time.
 */
#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Ferrow/shop/PopupShopPinata.h"
#include "Ferrow/shop/PopupShopPurchaseOK.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"

namespace {

// Runs as the Driver's start function, so the preference and the backend are in place before the
// game begins.
void StartWithBackend() {
  // The player has seen the story's opening, so the lobby is quiet.
  Preferences::SetInt("InitDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

/// A player past the first level, in a quiet lobby.
void ReachLobby(Driver& driver) {
  // Find may give null while no scene manager exists, so the pointer is tested before its fields
  // are read.
  const auto quiet = [] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  };
  driver.WaitUntil(quiet);
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  // The lobby has to come up afresh for a player whose first level is already cleared, so the
  // progress is uploaded and given two frames before the restart.
  driver.Restart();
  driver.WaitUntil(quiet);
  driver.WaitUntil([] { return UIManagerLobby::Find() && Platform::EventSystem::IsEnabled(); }, 20);
  driver.Wait(3);
}

// Reads the label the player sees, not the stored balance, which the grant changes before the
// coins fly home. Call it only once the lobby exists.
std::string CoinsShown() { return UIManagerLobby::Find()->coinPanel->textCoin->Text(); }

SpecReward Reward(ItemType item, int count) { return {.item_id = static_cast<int>(item), .reward_count = count}; }

TEST(PurchaseResult, ThanksListTheRewardsAndClosingFliesThemHomeOverEveryPopup) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  // Taken before the grant, so the expected label is relative: a player with 500 coins must end up
  // seeing 3,500.
  const int coins = PlayerDataManager::Coin();
  // The buyer grants first; the popup only shows and hands over.
  PlayerDataManager::GetSaveItem(ItemType::Coin, 3000, EarnedBy::PurchaseByPackage, "PurchaseByPackage",
                                 "PurchaseByPackage");
  PopupManager& popups = PopupManager::Instance();
  // Something has to lie beneath the thanks, or the later check that closing clears the whole
  // stack would prove nothing.
  popups.Open(E_Popup::PopupShopPurchaseFail);
  auto& thanks = dynamic_cast<PopupShopPurchaseOK&>(*popups.Open(E_Popup::PopupShopPurchaseOK));
  thanks.Init({Reward(ItemType::Coin, 3000)}, true, false, {}, false, false);
  driver.Wait(1);
  EXPECT_EQ(thanks.rewardCounts[0]->Text(), "3,000");
  // One reward was passed, so the second line has nothing to show and must be hidden.
  EXPECT_FALSE(thanks.rewardLines[1]->IsActiveSelf());

  driver.Tap("Ok");
  driver.WaitUntil([&] { return CoinsShown() == Text::Number(coins + 3000, "N0"); }, 10);
  EXPECT_EQ(popups.GetCurrentPopup(), nullptr) << "the popups beneath went too";
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);

  // Bought on the shop page: the pager goes home first.
  ScrollManager& pager = *UIManagerLobby::Find()->mnScroll;
  // Starts away from the home tab, so that ending on it shows that closing the popup moved the
  // pager.
  pager.OnClickTab(ScrollManager::kTeamTab);
  driver.Wait(1);
  PlayerDataManager::GetSaveItem(ItemType::BoosterHammer, 2, EarnedBy::PurchaseByPackage, "PurchaseByPackage",
                                 "PurchaseByPackage");
  auto& bundle = dynamic_cast<PopupShopPurchaseOK&>(*popups.Open(E_Popup::PopupShopPurchaseOK));
  // Only the hammers were granted above; the two timed rewards are here for their texts. A plain
  // item shows as x2, while seconds turn into a larger unit: 1800 is 30m and 3600 is 1h.
  bundle.Init({Reward(ItemType::BoosterHammer, 2), Reward(ItemType::LifeUnlimitedSec, 1800),
               Reward(ItemType::PreBoosterHBombUnlimitedSec, 3600)},
              false, false, {}, true, false);
  driver.Wait(1);
  EXPECT_EQ(bundle.rewardCounts[0]->Text(), "x2");
  EXPECT_EQ(bundle.rewardCounts[1]->Text(), "30m");
  EXPECT_EQ(bundle.rewardCounts[2]->Text(), "1h");
  EXPECT_TRUE(bundle.rewardInfinite[2]->IsActiveSelf()) << "an hour of a pre-booster wears the unlimited mark";
  EXPECT_FALSE(bundle.rewardInfinite[1]->IsActiveSelf()) << "the lives' heart has its own mark";
  EXPECT_FALSE(bundle.rewardInfinite[0]->IsActiveSelf());
  driver.Tap("Ok");
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
  EXPECT_EQ(pager.CurrentTabIndex(), ScrollManager::kHomeTab);
  EXPECT_EQ(popups.GetCurrentPopup(), nullptr);
}

TEST(PurchaseResult, AFailureSaysSoAndClosingItChangesNothing) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  const int coins = PlayerDataManager::Coin();
  PopupManager::Instance().Open(E_Popup::PopupShopPurchaseFail);
  driver.Wait(1);
  // Without the button the tap would have no target, so the test stops here.
  ASSERT_TRUE(driver.Find("Ok"));
  driver.Tap("Ok");
  // The lobby's own story may be waiting beneath; only the failure goes.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() != E_Popup::PopupShopPurchaseFail; }, 5);
  EXPECT_EQ(PlayerDataManager::Coin(), coins);
}

// Nothing in the game opens the reward boxes yet; opened, each tap moves them on by one step.
TEST(PurchaseResult, APinataTapSkipsTheHitsIsIgnoredInTheBreakAndThenOpensTheNextBox) {
  Driver driver(StartWithBackend);
  ReachLobby(driver);
  // Built from its template on a canvas of its own instead of through PopupManager, and activated
  // before Init is called.
  Node& node = Kit::TemplateOf<PopupShopPinata>("PopupShopPinata").Instantiate(&Kit::MakeCanvas("PinataCanvas"));
  PopupShopPinata& pinata = *node.Get<PopupShopPinata>();
  node.SetActive(true);
  const PinataData coins{.rewards = {Reward(ItemType::Coin, 300)}, .boxType = BoxType::Coin};
  const PinataData common{.rewards = {Reward(ItemType::BoosterHammer, 1)}, .boxType = BoxType::Common};
  pinata.Init({coins, common}, {}, false);
  const Vec2 box = driver.PointOf("PopupShopPinata");

  // Three recorded hits place the tap while the box is still being hit, where it means skip.
  driver.WaitUntil([&] { return pinata.hitWaits.size() == 3; }, 5);
  EXPECT_EQ(pinata.CurrentAnimation(), "Hit2") << "a box of coins";
  driver.TapAt(box);
  EXPECT_TRUE(pinata.isSkip);
  EXPECT_EQ(pinata.CurrentAnimation(), "Break2");
  // This tap follows at once, while Break2 still runs: the box index and the number of hits must
  // both stand still.
  driver.TapAt(box);
  EXPECT_EQ(pinata.dataIndex, 0) << "a tap in the break is ignored";
  EXPECT_EQ(pinata.hitWaits.size(), 3u) << "no hit after the skip";

  // isEnd turns true when the break is over, and from then on a tap goes to the next box.
  driver.WaitUntil([&] { return pinata.isEnd; }, 5);
  driver.TapAt(box);
  EXPECT_EQ(pinata.dataIndex, 1);
  EXPECT_EQ(pinata.intervalTime, 0.5f);
  EXPECT_EQ(pinata.CurrentAnimation(), "Spawn");
  // No tap this time, so the second box runs through all its hits.
  driver.WaitUntil([&] { return pinata.isEnd; }, 10);
  EXPECT_EQ(pinata.CurrentAnimation(), "Break");
  // hitWaits starts anew with the second box, otherwise the three earlier hits would still be in
  // it. Each wait is 0.8 of the one before, starting from the interval of 0.5: the first is 0.5 *
  // 0.8 = 0.4 and the seventh is 0.5 * 0.8^7 = 0.1048576. The eighth would be about 0.084, so it
  // is held at 0.1. The size is asserted because the reads below go up to index 9.
  ASSERT_EQ(pinata.hitWaits.size(), 10u) << "hit faster and faster, never under a tenth of a second";
  EXPECT_NEAR(pinata.hitWaits[0], 0.4f, 1e-6f);
  EXPECT_NEAR(pinata.hitWaits[6], 0.1048576f, 1e-6f);
  EXPECT_EQ(pinata.hitWaits[9], 0.1f);
  EXPECT_FALSE(pinata.effectList.empty());

  // No box follows the second, so this tap must clear the effects that were still listed.
  driver.TapAt(box);
  EXPECT_TRUE(pinata.effectList.empty()) << "the bursts go with the last box";
}

}  // namespace
