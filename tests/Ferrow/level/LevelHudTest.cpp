/*
 * Drives the level's display through a running Game scene: the move counter and its warning, the
 * coin counter, the character and the options button. SetUp plays a quiet level, and the tests
 * then set moves, state or focus directly instead of swapping pieces, and read the labels,
 * animation states and open popups back. Most checks follow a driver.Step or Wait, since
 * animations and popups move with the frames. Loading a level again builds the scene anew, so
 * references and popup settings are taken after it.
 */
#include <gtest/gtest.h>

#include "Ferrow/level/BtnOption.h"
#include "Ferrow/level/InGameUICharacterSpine.h"
#include "Ferrow/level/IngameCoinInfo.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Ferrow/level/LevelFixture.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/device/Application.h"
#include "Platform/ui/Label.h"

namespace {

using Mood = InGameUICharacterSpine::State;

// No two neighbours are alike, so nothing matches by itself, and 12 moves start well clear of the
// warning at 5.
const Pebblegrid::TestLevel kQuietLevel{.rows = {"R G B Y", "G B Y R", "B Y R G"}, .goals = "N:R:10", .moves = 12};

class LevelHud : public LevelFixture {
protected:
  void SetUp() override {
    // The base set-up reaches level 1 from the title first; PlayLevel then loads the quiet level
    // in its place.
    LevelFixture::SetUp();
    PlayLevel(kQuietLevel);
  }

  // The cast is unchecked, so it holds only while the level's mode panel is the move counter.
  IngameMoveCountPanel& Moves() const { return static_cast<IngameMoveCountPanel&>(*Game().modePanel); }
  InGameUICharacterSpine& Character() const { return *Game().charSpine; }
  // Gives the name of the animation on track 0, or an empty string when that track plays nothing.
  std::string Playing(const Ref<SkeletonGraphic>& graphic) const {
    const auto entry = graphic->GetSkeleton().Current(0);
    return entry ? entry->Name() : std::string();
  }
  /// The options button opens a popup that is always there, so that its rules can be seen without the pause.
  void UseAskPopup() const {
    Game().GetNode().Parent()->FindDescendant("Options")->Get<BtnOption>()->popupType = E_Popup::PopupAsk;
  }
  size_t OpenPopups() const { return PopupManager::Instance().OpenedPopups().size(); }
};

TEST_F(LevelHud, TheMovesWarningRunsFromFiveMovesLeft) {
  struct Case {
    int moves;
    bool isCleared;
    int clearedWith;
    const char* warning;
    bool isWhite;
  };
  // The bounds: 6 moves stay idle and 5 run. A level cleared with 4 left still warns at 2, while
  // one cleared with 7 left turns the counter white.
  const Case cases[]{
      {6, false, 0, "Idle", false},
      {5, false, 0, "Run", false},
      {2, true, 4, "Run", false},
      // A comfortable clear leaves the warning as it was, here idle.
      {6, true, 7, "Idle", true},
  };
  for (const Case& c : cases) {
    // Every case starts from the idle state and a colour that is not white, so the Run left by the
    // case before cannot pass for a result.
    Moves().animFive->Play("Idle");
    Moves().ChangeColor("#123456");
    Game().isGameClear = c.isCleared;
    Game().endClearMove = c.clearedWith;
    Moves().UpdateState(c.moves);
    driver.Step();
    EXPECT_EQ(Moves().tmpText->Text(), std::to_string(c.moves)) << c.moves;
    EXPECT_TRUE(Moves().animFive->IsInState(c.warning)) << c.moves << " " << c.isCleared;
    if (std::string_view(c.warning) == "Run") EXPECT_EQ(Moves().tmpTextFx->Text(), std::to_string(c.moves));
    EXPECT_EQ(Moves().color == Color::White(), c.isWhite) << c.moves << " " << c.isCleared;
  }
}

TEST_F(LevelHud, ChangeColorTakesOnlyAColour) {
  Moves().ChangeColor("#FF0000");
  Moves().ChangeColor("not a colour");
  EXPECT_EQ(Moves().color, Color::Hex(0xFF0000));
}

TEST_F(LevelHud, TheCoinCounterTakesThePlaceOfTheGoalsAndHopsAtEveryCoin) {
  IngameCoinInfo& coins = *Moves().coinUI;
  EXPECT_FALSE(coins.GetNode().IsActiveInHierarchy());
  Moves().ShowCoinUI();
  // Initialize runs after ShowCoinUI on purpose: it must not bring the goals back.
  Moves().Initialize();
  EXPECT_FALSE(Moves().missionUI->IsActiveInHierarchy());
  EXPECT_TRUE(coins.GetNode().IsActiveInHierarchy());
  EXPECT_EQ(coins.textCount->Text(), "0");
  driver.Wait(1);
  coins.Count(coins.Count() + 12);
  driver.Step();
  EXPECT_EQ(coins.textCount->Text(), "12");
  EXPECT_TRUE(coins.anim->IsInState("Collect"));
}

TEST_F(LevelHud, TheCharacterArrivesWorriesOverTheLastMovesAndStaysHappyAfterAClear) {
  // Watched from the moment the level shows, while its board still opens.
  OpenLevel(kQuietLevel);
  // Taken after OpenLevel, which loads the scene again; a reference from before would belong to
  // the old scene.
  InGameUICharacterSpine& character = Character();
  EXPECT_EQ(character.state, Mood::Spawn);
  EXPECT_EQ(Playing(character.idle), "Start");
  driver.Wait(2);
  EXPECT_EQ(character.state, Mood::Idle);
  EXPECT_EQ(Playing(character.idle), "Idle");

  Game().move.SetCount(5);
  EXPECT_EQ(character.state, Mood::Under5);
  EXPECT_TRUE(character.danger->GetNode().IsActiveSelf());
  EXPECT_FALSE(character.idle->GetNode().IsActiveSelf());
  // Kept to compare by identity: a worry started over would put another entry on the track under
  // the same name.
  const auto worry = character.danger->GetSkeleton().Current(0);
  // A second call while worried does not start the worry again.
  Game().move.SetCount(4);
  EXPECT_EQ(character.danger->GetSkeleton().Current(0), worry);
  driver.Wait(2);
  EXPECT_EQ(Playing(character.danger), "Idle_5move");

  Game().SetState(Pebblegrid::GameState::Success);
  driver.Step(2);
  EXPECT_EQ(character.state, Mood::Success);
  EXPECT_TRUE(character.smile->GetNode().IsActiveSelf());
  EXPECT_FALSE(character.danger->GetNode().IsActiveSelf());
  // Success is final: none of the other moods may replace it.
  for (const Mood other : {Mood::Idle, Mood::Under5, Mood::Spawn}) character.StateChange(other);
  EXPECT_EQ(character.state, Mood::Success);
}

TEST_F(LevelHud, AfterAPaidContinueTheCharacterWorriesOnlyFromThreeMoves) {
  Game().continueCnt = 1;
  // With one continue used, 4 moves no longer worry the character, though 5 did before; 3 do, and
  // going up to 8 calms it again.
  const std::pair<int, Mood> cases[]{{4, Mood::Idle}, {3, Mood::Under5}, {8, Mood::Idle}};
  for (const auto& [moves, mood] : cases) {
    Game().move.SetCount(moves);
    EXPECT_EQ(Character().state, mood) << moves;
  }
}

TEST_F(LevelHud, OnePressOfBackOpensThePopupAndLeavesItOpen) {
  UseAskPopup();
  driver.PressBack();
  // The extra frames give the same press time to reach the new popup, which would close it and
  // leave 0.
  driver.Step(3);
  EXPECT_EQ(OpenPopups(), 1u);
  // With a popup up the press is the popup's own.
  driver.PressBack();
  driver.Wait(1);
  EXPECT_EQ(OpenPopups(), 0u);
}

TEST_F(LevelHud, ComingBackToTheGameOpensThePopupOnlyOnce) {
  UseAskPopup();
  Application::SetFocused(false);
  Application::SetFocused(true);
  driver.Step();
  EXPECT_EQ(OpenPopups(), 1u);
  Application::SetFocused(false);
  Application::SetFocused(true);
  // The popup from the first return is still up, so a second return must not stack another on it.
  driver.Step();
  EXPECT_EQ(OpenPopups(), 1u);
}

TEST_F(LevelHud, TheButtonDoesNothingOnceTheLevelIsClearedOrOver) {
  UseAskPopup();
  for (const auto state : {Pebblegrid::GameState::Success, Pebblegrid::GameState::Stop}) {
    // The field is assigned directly, not through SetState, so only the button's own look at the
    // state is tested.
    Game().state = state;
    driver.PressBack();
    driver.Step(2);
    EXPECT_EQ(OpenPopups(), 0u) << EnumName(state);
  }
}

TEST_F(LevelHud, BackDoesNothingDuringATutorialStep) {
  Pebblegrid::TestLevel taught = kQuietLevel;
  taught.tutorials = "0,0:1,0-0,0-R";
  PlayLevel(taught);
  ASSERT_TRUE(Game().tutorialAssistant->IsActive());
  // Set after PlayLevel, because the new scene brings its own options button.
  UseAskPopup();
  driver.PressBack();
  driver.Step(2);
  EXPECT_EQ(OpenPopups(), 0u);
}

}  // namespace
