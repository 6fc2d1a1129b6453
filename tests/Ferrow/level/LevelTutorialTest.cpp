#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/BoosterEnabler.h"
#include "Ferrow/level/FerrowTutorialAssistant.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/level/LevelFixture.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/RectTransform.h"
#include "support/board/BoardPointer.h"

namespace {

using Pebblegrid::TutorialInfo;

/// Coloured pieces with one move to make, so that the board is not dealt again under a step.
const Pebblegrid::TestLevel kBoard{.rows = {"R R G Y B", "G B R B Y", "B Y B G R", "Y G Y R G", "R B G Y B"},
                                   .goals = "N:R:30",
                                   .moves = 20,
                                   .spawns = "R G B Y"};

class LevelTutorial : public LevelFixture {
protected:
  static FerrowTutorialAssistant& Tutorial() {
    return dynamic_cast<FerrowTutorialAssistant&>(*FerrowIngameManager::Find()->tutorialAssistant);
  }
  static bool IsUnder(const Ref<Node>& node, const Ref<Node>& parent) {
    return node && parent && node->Parent() == parent;
  }
  static bool IsUiTouchable() {
    return std::ranges::all_of(Tutorial().uiRayCaster,
                               [](const Ref<GraphicRaycaster>& caster) { return caster && caster->IsEnabled(); });
  }
  void WaitForStep() {
    driver.WaitUntil([] { return Tutorial().CurrentTutorial() && Tutorial().panel->IsActiveSelf(); });
  }
  void PlayWithTutorial(std::string steps, int playerLevel = 20) {
    PlayerDataManager::SetLevel(playerLevel);
    Pebblegrid::TestLevel level = kBoard;
    level.tutorials = std::move(steps);
    PlayLevel(level);
  }
  static Vec2 CopyPoint() { return Tutorial().boosterBtn->Get<RectTransform>()->ScreenRect().Center(); }
};

TEST(LevelTutorialKinds, TheFourBoostersAndTheGoalsPointAnArrow) {
  const std::pair<std::string_view, std::optional<int>> boosters[]{
      {"Hammer", 0}, {"Dart", 1}, {"PaintRoller", 2}, {"Shuffle", 3}, {"Goal", std::nullopt}, {"Swap", std::nullopt}};
  for (const auto& [text, index] : boosters) EXPECT_EQ(FerrowTutorialAssistant::BoosterIndexOf(text), index) << text;
  EXPECT_TRUE(FerrowTutorialAssistant::IsShowArrowType("Goal"));
  EXPECT_TRUE(FerrowTutorialAssistant::IsShowArrowType("PaintRoller"));
  EXPECT_FALSE(FerrowTutorialAssistant::IsShowArrowType("Swap"));
  EXPECT_FALSE(FerrowTutorialAssistant::IsShowArrowType(""));
}

// A fresh player enters level 1 from the title, and its tutorial runs.
TEST_F(LevelTutorial, LevelOneTeachesTheSwapAndThenPointsAtTheGoals) {
  FerrowTutorialAssistant& tutorial = Tutorial();
  ASSERT_TRUE(tutorial.IsActive());
  EXPECT_FALSE(tutorial.panel->IsActiveSelf());
  WaitForStep();
  EXPECT_EQ(tutorial.panelText->Term(), "Tutorial_Swap");
  EXPECT_TRUE(IsUnder(tutorial.characterObj, tutorial.moveCharacterTF));
  EXPECT_TRUE(tutorial.hand->IsActiveSelf());
  EXPECT_FALSE(IsUiTouchable());
  const auto budgetPlace = [this] { return driver.Find("Budget")->Get<RectTransform>()->ScreenRect().Center(); };
  const Vec2 budgetAtRest = budgetPlace();
  const int goalsIndex = tutorial.goalObj->SiblingIndex();

  const Vec2i start = tutorial.CurrentTutorial()->startSlot;
  for (const Vec2i& next : {start + Vec2i(0, 1), start - Vec2i(0, 1)})
    if (tutorial.Allows(start, next)) Pebblegrid::BoardPointer::Swap(start, next);
  driver.WaitUntil([&] { return !tutorial.CurrentTutorial(); });
  EXPECT_TRUE(IsUnder(tutorial.characterObj, tutorial.originCharacterTF));
  EXPECT_FALSE(tutorial.panel->IsActiveSelf());

  WaitForStep();
  // A step that waits for a press stays until there is one.
  driver.Wait(1);
  EXPECT_EQ(tutorial.panelText->Term(), "Tutorial_Goal");
  EXPECT_TRUE(tutorial.panel->IsActiveSelf());
  EXPECT_TRUE(IsUnder(tutorial.goalObj, Ref<Node>(&tutorial.canvasTF->GetNode())));
  EXPECT_TRUE(IsUnder(tutorial.arrow, tutorial.goalObj));
  EXPECT_TRUE(tutorial.arrow->IsActiveSelf());
  // The moves beside the lifted goals keep their place in the top bar.
  EXPECT_EQ(budgetPlace(), budgetAtRest);

  driver.TapAt({360, 640});
  EXPECT_FALSE(tutorial.IsActive());
  EXPECT_TRUE(IsUnder(tutorial.goalObj, tutorial.originGoalTF));
  EXPECT_EQ(tutorial.goalObj->SiblingIndex(), goalsIndex);
  driver.Step();
  EXPECT_EQ(budgetPlace(), budgetAtRest);
  EXPECT_FALSE(tutorial.arrow->IsActiveSelf());
  EXPECT_FALSE(tutorial.panel->IsActiveSelf());
  EXPECT_TRUE(IsUiTouchable());
}

TEST_F(LevelTutorial, ABoosterStepHandsOverAFreeCopyOfItsButton) {
  PlayerDataManager::SetLevel(20);
  Pebblegrid::TestLevel level = kBoard;
  level.tutorials = "2,2-2,2-B-Hammer-1";
  *FerrowIngameManager::gameStartMapData = level.ToRecord();
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::Fade_Default);
  // The level starts with its board's intro; the first step lets the board open first.
  driver.WaitUntil([] {
    const FerrowIngameManager* game = FerrowIngameManager::Find();
    return game && game->boardAnim && game->boardAnim->IsPlaying();
  });
  const double started = Time::Now();
  FerrowTutorialAssistant& tutorial = Tutorial();
  driver.WaitUntil([&] { return tutorial.boosterBtn; });
  EXPECT_NEAR(Time::Now() - started, FerrowTutorialAssistant::kFirstStepSeconds, 0.05);
  WaitForStep();
  ASSERT_TRUE(tutorial.boosterBtn);
  EXPECT_TRUE(IsUnder(tutorial.boosterBtn, Ref<Node>(&tutorial.canvasTF->GetNode())));
  EXPECT_TRUE(tutorial.boosterBtn->Get<IngameBoosterButton>()->isTutorial);
  EXPECT_TRUE(IsUnder(tutorial.arrow, tutorial.boosterBtn));
  EXPECT_EQ(tutorial.panelText->Term(), "Tutorial_Hammer");
  EXPECT_EQ(tutorial.CurrentTutorial()->type, TutorialInfo::MoveType::B);
  EXPECT_TRUE(tutorial.backgroundBooster->IsActiveSelf());

  driver.TapAt(CopyPoint());
  EXPECT_TRUE(BoosterEnabler::Find()->IsSelecting());
  EXPECT_FALSE(tutorial.IsActive());
  EXPECT_FALSE(tutorial.boosterBtn);
  EXPECT_FALSE(tutorial.backgroundBooster->IsActiveSelf());
  Pebblegrid::BoardPointer::Tap({2, 2});
  driver.WaitUntil([] { return BoosterEnabler::Find()->IsBoosterUseable(); });
  EXPECT_EQ(Game().GetBoosterUseCount(Pebblegrid::BoosterType::Hammer), 1);
  EXPECT_EQ(PlayerDataManager::GetItemCount(ItemType::BoosterHammer), 0);
}

TEST_F(LevelTutorial, AStepWithoutTextShowsNeitherHintNorCharacter) {
  PlayWithTutorial("2,2-2,2-X--0.5");
  FerrowTutorialAssistant& tutorial = Tutorial();
  driver.WaitUntil([&] { return tutorial.tutorialObject->IsActiveSelf(); });
  EXPECT_FALSE(tutorial.panel->IsActiveSelf());
  EXPECT_TRUE(IsUnder(tutorial.characterObj, tutorial.originCharacterTF));
  EXPECT_FALSE(tutorial.arrow->IsActiveSelf());
  EXPECT_FALSE(IsUiTouchable());
}

TEST_F(LevelTutorial, TheShuffleStepStepsAsideAtTheTapAndEndsWhenTheShuffleIsApplied) {
  PlayWithTutorial("-2,2-B-Shuffle-1");
  WaitForStep();
  FerrowTutorialAssistant& tutorial = Tutorial();
  driver.TapAt(CopyPoint());
  EXPECT_TRUE(tutorial.IsActive());
  EXPECT_FALSE(tutorial.tutorialObject->IsActiveSelf());
  EXPECT_FALSE(tutorial.panel->IsActiveSelf());
  EXPECT_FALSE(tutorial.boosterBtn);

  driver.Tap("Activate");
  driver.WaitUntil([] { return !Tutorial().IsActive(); });
  EXPECT_EQ(Game().GetBoosterUseCount(Pebblegrid::BoosterType::Shuffler), 1);
}

TEST_F(LevelTutorial, AHintBesideTheBarOrTheGoalsMovesOffTheEdgeEachTimeAndAPlainOneGoesBack) {
  FerrowTutorialAssistant& tutorial = Tutorial();
  const auto place = [&](std::string text, float anchor) {
    tutorial.SetCurrentTutorial({.yAnchor = anchor, .text = std::move(text)});
    tutorial.ShowTextPanel(anchor);
    return RectTransform::Of(*tutorial.panel).AnchoredPosition();
  };
  EXPECT_EQ(place("Goal", 0), Vec2(0, 80));
  EXPECT_EQ(place("Hammer", 0), Vec2(0, 160));
  EXPECT_EQ(place("Swap", 0), Vec2(0, 0));
  EXPECT_EQ(place("Goal", 1), Vec2(0, -30));
  EXPECT_EQ(RectTransform::Of(*tutorial.panel).Pivot(), Vec2(0.5f, 1));
  EXPECT_EQ(place("Swap", 0.5f), Vec2(0, 0));
  EXPECT_EQ(tutorial.panelText->Term(), "Tutorial_Swap");
}

TEST_F(LevelTutorial, TheHintsTailPointsDownOnlyWhereItsSubjectIs) {
  FerrowTutorialAssistant& tutorial = Tutorial();
  struct Case {
    const char* text;
    float anchor;
    bool tail;
  };
  // A booster is below its hint, the goals are above theirs, and under a hint at the foot there is only the bar.
  for (const Case& c : {Case{"Hammer", 0, true}, Case{"Goal", 0, false}, Case{"Goal", 0.5f, false},
                        Case{"Swap", 0, false}, Case{"Swap", 0.5f, true}}) {
    tutorial.SetCurrentTutorial({.yAnchor = c.anchor, .text = c.text});
    tutorial.ShowTextPanel(c.anchor);
    EXPECT_EQ(tutorial.panel->FindDescendant("Tail")->IsActiveSelf(), c.tail) << c.text << " at " << c.anchor;
  }
}

}  // namespace
