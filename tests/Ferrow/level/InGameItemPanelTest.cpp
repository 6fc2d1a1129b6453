#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/InGameItemButton.h"
#include "Ferrow/level/InGameItemPanelController.h"
#include "Ferrow/level/LevelFixture.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Global.h"
#include "Platform/animation/Animator.h"
#include "Platform/device/Application.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "support/board/BoardPointer.h"

namespace {

/// No three alike in a line, so the board stays still until a booster acts on it.
const Pebblegrid::TestLevel kQuietLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10", .moves = 9};

class ItemPanel : public LevelFixture {
protected:
  void Play(int playerLevel, std::int64_t hammers) {
    PlayerDataManager::SetLevel(playerLevel);
    PlayerDataManager::SetItemCount(ItemType::BoosterHammer, hammers);
    PlayLevel(kQuietLevel);
    // A board with no move to make is dealt again a moment after it has opened.
    driver.Wait(Pebblegrid::Global::ShuffleDelay);
    driver.WaitUntil([] { return BoosterEnabler::Find() && BoosterEnabler::Find()->IsBoosterUseable(); });
  }
  static InGameItemPanelController& Panel() { return *Scenes::Find<InGameItemPanelController>(); }
  void ClosePause() {
    driver.PressBack();
    driver.WaitUntil([] { return !PopupManager::Instance().GetCurrentPopup() && !IsBoardLocked(); });
    driver.Wait(1);
  }
  static bool IsBoardLocked() { return Pebblegrid::BoardManager::Instance().isInputLock; }
  static bool IsShown(std::string_view screen) {
    for (const Ref<Node>& node : Panel().itemScreens)
      if (node && node->name == screen) return node->IsActiveSelf();
    return false;
  }
  std::int64_t Hammers() const { return PlayerDataManager::GetItemCount(ItemType::BoosterHammer); }
  /// Holds the item and waits for the dark to settle.
  void HoldOn(std::string_view item) {
    driver.Hold(item);
    driver.Wait(0.5f);
  }
  /// Everything is as it was before the hold: nothing dark, nothing lifted, the board free and nothing aimed.
  void ExpectPutBack() {
    driver.Wait(0.5f);
    EXPECT_FALSE(Panel().IsShowing());
    EXPECT_FALSE(IsBoardLocked());
    EXPECT_FALSE(BoosterEnabler::Find()->IsSelecting());
    EXPECT_FALSE(Panel().blackScreen->raycastTarget);
    EXPECT_EQ(Panel().blackScreen->color.a, 0.0f);
    for (const Ref<Node>& copy : Panel().copiedItems) EXPECT_FALSE(copy->IsActiveSelf()) << copy->name;
  }
};

TEST_F(ItemPanel, AHoldLiftsTheBoosterAndATapOnItsCopyAimsItAtOnce) {
  Play(20, 2);
  HoldOn("BarHammer");
  // The hold did not also press the bar's button.
  EXPECT_FALSE(BoosterEnabler::Find()->IsSelecting());
  EXPECT_EQ(Panel().lastSelected, 0);
  EXPECT_TRUE(IsShown("HammerScreen"));
  EXPECT_TRUE(IsBoardLocked());
  EXPECT_NEAR(Panel().blackScreen->color.a, 0.82f, 0.01f);
  const InGameItemButton& copy = *Scenes::Find<InGameItemButton>();
  EXPECT_EQ(copy.text->Text(), "2");
  EXPECT_TRUE(Panel().cashedEff->IsActiveInHierarchy());
  // The copy lies over its button, above the dark.
  EXPECT_LT(glm::distance(driver.PointOf("HammerCopy/Lifted/Item"), driver.PointOf("BarHammer")), 2.0f);

  driver.Tap("HammerCopy/Lifted/Item");
  EXPECT_FALSE(Panel().IsShowing());
  EXPECT_TRUE(BoosterEnabler::Find()->IsSelecting());
  Pebblegrid::BoardPointer::Tap({1, 1});
  driver.WaitUntil([] { return BoosterEnabler::Find()->IsBoosterUseable(); });
  EXPECT_EQ(Hammers(), 1);
  EXPECT_EQ(Game().GetBoosterUseCount(Pebblegrid::BoosterType::Hammer), 1);
  ExpectPutBack();
}

TEST_F(ItemPanel, ATapOnTheDarkOrTheCloseSpendsNothingAndGivesTheBoardBack) {
  Play(20, 2);
  for (const char* leave : {"BlackScreen", "HammerScreen/Close"}) {
    SCOPED_TRACE(leave);
    HoldOn("BarHammer");
    driver.Tap(leave);
    ExpectPutBack();
    EXPECT_EQ(Hammers(), 2);
  }
  // A short tap on the bar still aims the booster.
  driver.Tap("BarHammer");
  EXPECT_TRUE(BoosterEnabler::Find()->IsSelecting());
}

TEST_F(ItemPanel, ALockedBoosterLiftsItsLockAndItsCopyDoesNothing) {
  Play(12, 0);
  // Rollers won before their level still wait for it.
  PlayerDataManager::SetItemCount(ItemType::BoosterVBomb, 3);
  HoldOn("BarRoller");
  ASSERT_EQ(Panel().lastSelected, 2);
  Node& copy = *Panel().copiedItems[2];
  EXPECT_TRUE(copy.FindDescendant("Lock")->IsActiveSelf());
  EXPECT_FALSE(copy.FindDescendant("Booster")->IsActiveSelf());
  EXPECT_EQ(Panel().itemHints[2]->GetNode().Get<Label>()->Text(), "Unlocks at level 14.");
  driver.Tap("RollerCopy/Lifted/Item");
  EXPECT_TRUE(Panel().IsShowing());
  EXPECT_FALSE(BoosterEnabler::Find()->IsSelecting());
  driver.Tap("BlackScreen");
  ExpectPutBack();
}

TEST_F(ItemPanel, TheScreenSaysWhatTheStockAllows) {
  struct Case {
    int playerLevel;
    std::int64_t hammers;
    const char* hint;
  };
  // The Hammer unlocks at level 6, where it is free.
  for (const Case& row :
       {Case{20, 2, "Tap it to use it now."}, Case{20, 0, "None left. Tap it on the bar to get more."},
        Case{6, 0, "Free on this level! Tap it on the bar."}, Case{5, 3, "Unlocks at level 6."}}) {
    SCOPED_TRACE(row.hint);
    Play(row.playerLevel, row.hammers);
    HoldOn("BarHammer");
    EXPECT_EQ(Panel().itemHints[0]->GetNode().Get<Label>()->Text(), row.hint);
    driver.Tap("HammerScreen/Close");
    ExpectPutBack();
  }
}

TEST_F(ItemPanel, TheOptionsButtonShowsItsScreenAndBackHidesItWithoutOpeningThePause) {
  Play(20, 2);
  HoldOn("BtnOption");
  EXPECT_EQ(Panel().lastSelected, InGameItemPanelController::kOptionItem);
  EXPECT_TRUE(IsShown("OptionScreen"));
  EXPECT_TRUE(Panel().optionAnimator->IsInState("Shown"));
  driver.PressBack();
  driver.Step(5);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);
  ExpectPutBack();
}

TEST_F(ItemPanel, WhateverElseNeedsTheLevelPutsTheSpotlightAway) {
  Play(20, 2);
  // Losing the focus, which brings the pause on return.
  HoldOn("BarHammer");
  Application::SetFocused(false);
  driver.Step();
  EXPECT_FALSE(Panel().IsShowing());
  Application::SetFocused(true);
  driver.Wait(1);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupIngamePause);
  ClosePause();

  // A popup opening over it.
  HoldOn("BarHammer");
  PopupManager::Instance().Open(E_Popup::PopupIngamePause);
  driver.Step(2);
  EXPECT_FALSE(Panel().IsShowing());
  ClosePause();

  // The level ending: its end sequence keeps the board.
  HoldOn("BarHammer");
  Game().SetState(Pebblegrid::GameState::Success);
  driver.Step();
  EXPECT_FALSE(Panel().IsShowing());
  EXPECT_FALSE(Panel().blackScreen->raycastTarget);
}

TEST_F(ItemPanel, NothingLiftsWhileTheBoardIsHeldByAnythingElse) {
  Play(20, 2);
  Pebblegrid::BoardManager::Instance().isInputLock = true;
  HoldOn("BarHammer");
  EXPECT_FALSE(Panel().IsShowing());
  Pebblegrid::BoardManager::Instance().isInputLock = false;
  // Nor while a booster is being aimed.
  driver.Tap("BarHammer");
  Panel().Show(1);
  EXPECT_FALSE(Panel().IsShowing());
}

}  // namespace
