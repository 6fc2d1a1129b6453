/*
 * Drives the booster bar through taps on a running level and checks the stock, the use count, the
 * aim and the board's input lock after each path. Play sets the player and stock, opens a quiet
 * board and waits until boosters can be used. A tap on the bar then aims a booster, a tap on a
 * cell spends it, and Settle waits for the bar to be ready again before results are read. The
 * tests cover free, locked, cancelled, bought and refused boosters.
 */
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupIngamePurchaseBooster.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Image.h"
#include "support/board/BoardPointer.h"

namespace {

/// No three alike in a line, so the board stays still until a booster acts on it.
const Pebblegrid::TestLevel kQuietLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10", .moves = 9};

/// Only colour pieces, which the Shuffler does not move.
const Pebblegrid::TestLevel kNothingToShuffle{.rows = {"S4 S4 S4", "S4 S4 S4"}, .goals = "N:R:10", .moves = 9};

// Stock lives in PlayerDataManager and not in the fixture, so counts other than the hammer's can
// be set before Play and survive it.
class BoosterBar : public LevelFixture {
protected:
  void Play(int playerLevel, std::int64_t hammers, const Pebblegrid::TestLevel& level = kQuietLevel) {
    PlayerDataManager::SetLevel(playerLevel);
    PlayerDataManager::SetItemCount(ItemType::BoosterHammer, hammers);
    PlayLevel(level);
    // A board with no move to make is dealt again a moment after it has opened.
    driver.Wait(Pebblegrid::Global::ShuffleDelay);
    // The enabler may not exist in the first frames, so it is looked up and checked for null on
    // each poll.
    driver.WaitUntil([] { return BoosterEnabler::Find() && BoosterEnabler::Find()->IsBoosterUseable(); });
  }
  // Needs a level that is already open, since the enabler is used without a null check. While a
  // booster is aimed it is not useable, so this waits for the aim to end as well as for the
  // effect.
  void Settle() {
    driver.WaitUntil([] { return BoosterEnabler::Find()->IsBoosterUseable(); });
  }
  // Looks the button up by its node's name. It returns a reference, so a wrong name throws here
  // instead of handing back null.
  static IngameBoosterButton& Button(std::string_view name) {
    for (IngameBoosterButton* button : Scenes::FindAll<IngameBoosterButton>())
      if (button->GetNode().name == name) return *button;
    throw std::runtime_error("no such booster button");
  }
  std::int64_t Hammers() const { return PlayerDataManager::GetItemCount(ItemType::BoosterHammer); }
};

// Two hammers, one used: the stock goes from 2 to 1 and the use count from 0 to 1. The lock is
// checked last because an input lock left on would freeze the board after the booster.
TEST_F(BoosterBar, AHammerOnACellSpendsOneAndCountsTheUse) {
  Play(20, 2);
  driver.Tap("BarHammer");
  EXPECT_TRUE(BoosterEnabler::Find()->IsSelecting());
  // While one is aimed the others are refused.
  EXPECT_FALSE(BoosterEnabler::Find()->IsBoosterUseable());
  Pebblegrid::BoardPointer::Tap({1, 1});
  Settle();
  EXPECT_EQ(Hammers(), 1);
  EXPECT_EQ(Game().GetBoosterUseCount(Pebblegrid::BoosterType::Hammer), 1);
  EXPECT_FALSE(Pebblegrid::BoardManager::Instance().isInputLock);
}

TEST_F(BoosterBar, TheTutorialsBoosterOnItsUnlockLevelIsFreeWithNoStock) {
  Play(6, 0);
  IngameBoosterButton& hammer = Button("BarHammer");
  // With no stock at level 6, the free count is what the player sees in place of a number of
  // hammers.
  EXPECT_TRUE(hammer.objFreeCount->IsActiveSelf());
  hammer.InitForTutorial();
  driver.Tap("BarHammer");
  // An empty stock would normally lead to the purchase popup, so no popup here shows that the free
  // use was taken instead.
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);
  Pebblegrid::BoardPointer::Tap({2, 0});
  Settle();
  // The free use must leave the stock at 0 and not take it to -1, yet it still counts as a use.
  EXPECT_EQ(Hammers(), 0);
  EXPECT_EQ(Game().GetBoosterUseCount(Pebblegrid::BoosterType::Hammer), 1);
}

// Ending the aim has to undo all of it: the stock stays at 2, no use is counted, nothing is
// selected and the board takes input again.
TEST_F(BoosterBar, ATouchOffTheBoardEndsTheAimWithoutAUse) {
  Play(20, 2);
  driver.Tap("BarHammer");
  driver.TapAt({360, 60});
  Settle();
  EXPECT_EQ(Hammers(), 2);
  EXPECT_EQ(Game().GetBoosterUseCount(Pebblegrid::BoosterType::Hammer), 0);
  EXPECT_FALSE(BoosterEnabler::Find()->IsSelecting());
  EXPECT_FALSE(Pebblegrid::BoardManager::Instance().isInputLock);
}

TEST_F(BoosterBar, ATapOnTheAimedBoostersButtonPutsItBackWithoutAUse) {
  Play(20, 2);
  driver.Tap("BarHammer");
  ASSERT_TRUE(BoosterEnabler::Find()->IsSelecting());
  // The aiming panel's cancel lies over the aimed button, so the same spot takes it back.
  driver.TapAt(RectTransform::Of(*driver.Find("BarHammer")).ScreenRect().Center());
  Settle();
  EXPECT_FALSE(BoosterEnabler::Find()->IsSelecting());
  EXPECT_EQ(Hammers(), 2);
  EXPECT_FALSE(Pebblegrid::BoardManager::Instance().isInputLock);
}

// At level 12 the roller is still locked. Its icon is hidden by zero alpha, not by switching the
// node off, and a tap must neither aim it nor offer it for sale.
TEST_F(BoosterBar, ALockedBoosterIsInvisibleBehindItsLockAndDoesNothing) {
  Play(12, 0);
  IngameBoosterButton& roller = Button("BarRoller");
  EXPECT_TRUE(roller.panelLevelLock->IsActiveSelf());
  EXPECT_EQ(roller.imageItemIcon->color.a, 0.0f);
  driver.Tap("BarRoller");
  EXPECT_FALSE(BoosterEnabler::Find()->IsSelecting());
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);
}

TEST_F(BoosterBar, BuyingAPackInTheLevelPaysCountsAndSelectsTheBooster) {
  Play(20, 0);
  PlayerDataManager::SetCoin(2000);
  // The price is read from the shop data, so the coin check holds for whatever price is set there,
  // as long as 2000 coins cover it.
  const int price = SpecDataManager::Find()->GetCoinShopData(ShopCoin::InGameBooster_Hammer)->Price();
  driver.Tap("BarHammer");
  driver.Step(30);
  // The cast gives null both when no popup is open and when another kind is, so this one check
  // covers the two cases.
  ASSERT_NE(dynamic_cast<PopupIngamePurchaseBooster*>(PopupManager::Instance().GetCurrentPopup()), nullptr);
  driver.Tap("Purchase");
  driver.Step(30);
  EXPECT_EQ(PlayerDataManager::Coin(), 2000 - price);
  // The bought hammer is aimed but not yet spent, so the stock reads 1 while the enabler is
  // already selecting.
  EXPECT_EQ(Hammers(), 1);
  EXPECT_EQ(Game().eventVarAssistant->GetEventVar("payCount"), 1);
  EXPECT_TRUE(BoosterEnabler::Find()->IsSelecting());
}

TEST_F(BoosterBar, AShufflerWithNothingToShuffleSaysSoAndSpendsNothing) {
  // Set before Play, which writes the hammer count alone and leaves this one as it is.
  PlayerDataManager::SetItemCount(ItemType::BoosterShuffle, 1);
  Play(20, 0, kNothingToShuffle);
  driver.Tap("BarShuffler");
  EXPECT_FALSE(BoosterEnabler::Find()->IsSelecting());
  EXPECT_TRUE(BoosterEnabler::Find()->NonUseableShufflerPrefab->IsActiveSelf());
  // The notice takes itself away within two seconds, and the refused shuffler is still in stock
  // afterwards.
  driver.Wait(2);
  EXPECT_FALSE(BoosterEnabler::Find()->NonUseableShufflerPrefab->IsActiveSelf());
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterShuffle), 1);
}

// The hammer is aimed while the notice is still up. The timed hiding must run to its end even
// though another booster has taken over the enabler.
TEST_F(BoosterBar, TheNothingToShuffleNoticeGoesAlsoWhenAnotherBoosterIsPickedWhileItShows) {
  PlayerDataManager::SetItemCount(ItemType::BoosterShuffle, 1);
  Play(20, 2, kNothingToShuffle);
  driver.Tap("BarShuffler");
  driver.Tap("BarHammer");
  EXPECT_TRUE(BoosterEnabler::Find()->IsSelecting());
  driver.Wait(2);
  EXPECT_FALSE(BoosterEnabler::Find()->NonUseableShufflerPrefab->IsActiveSelf());
}

}  // namespace
