/*
 * Tests the spawn, goal and tutorial panels together with a board of three cells. The goal panel
 * counts pieces from the board and the spawn table, and the tutorial panel lights cells on the
 * board, so SetUp links them before they become active. Edits are judged by the text a panel would
 * store, and by the shared changed flag, which TakeChanged() reads and clears so that a later
 * check sees only later edits.
 */
#include <gmock/gmock.h>

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolMissionPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolTutorialSelectPanel.h"
#include "Pebblegrid_MapTool/editor/PanelBench.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid::Maptool {
namespace {

using namespace Kit;
using testing::ElementsAre;

BlockPtr Piece(std::string_view key) { return BlockKey(key).GetNewBlock(); }

class SidePanels : public PanelBench {
protected:
  void SetUp() override {
    Show([this] {
      const Widget row = Row(Embed<MaptoolBoard>("Board").Size(150).Bind(board),
                             Embed<MaptoolSetGeneratorPanel>("Spawns").Size(kToolPanelUnits, 1460).Bind(spawns),
                             Embed<MaptoolMissionPanel>("GoalPanel").Size(kToolPanelUnits, 1460).Bind(goals),
                             Embed<MaptoolTutorialSelectPanel>("Tutorial").Size(900, 1460).Bind(steps));
      // Bind has filled the Refs by now, and Show() has not yet switched the window on, so the
      // panels wake with their links in place.
      goals->maptoolBoard = steps->board = board;
      goals->blockGeneratorPanel = spawns;
      return row;
    });
    // The callback plays the part of a selected spawn point: after an edit it takes over which
    // pieces are excluded and which presets are set.
    spawns->InitBlocks(ObjectContainer::Shipped(), [this](MaptoolSetGeneratorPanel& panel) {
      excluded = panel.GetBlockExcludeList();
      presets = panel.GetGeneratorPresetData();
    });
    goals->InitBlocks(ObjectContainer::Shipped(), {});
    board->IsBoardControllable = false;
    board->ChangeWidth(3);
    board->ChangeHeight(1);
    for (int x = 0; x < 3; ++x) board->CreateSlot({x, 0}, BlockDataFactory::SlotIDTypeHash().at("N").create());
    // Building the board may have set the flag, which is static and would leak into the test.
    TakeChanged();
  }

  void AddSpawn(std::string_view key) {
    spawns->blockSelectPanel->OnSelect(Piece(key));
    Tap("AddSpawn");
  }
  void AddGoal(std::string_view key) {
    goals->blockSelectPanel->OnSelect(Piece(key));
    Tap("AddGoal");
  }
  std::string Shares() const {
    std::string shares;
    for (const MaptoolGeneratorInfo* row : spawns->infoList) shares += row->textProbability->Text();
    return shares;
  }
  void ChooseAnchor(std::string_view option) {
    Tap("AnchorPreset");
    Tap("AnchorPreset", option);
  }

  Ref<MaptoolBoard> board;
  Ref<MaptoolSetGeneratorPanel> spawns;
  Ref<MaptoolMissionPanel> goals;
  Ref<MaptoolTutorialSelectPanel> steps;
  /// What a selected spawn point would hold.
  OrderedSet<std::string> excluded;
  std::vector<std::string> presets;
};

TEST_F(SidePanels, SpawnRowsShareTheirRatios) {
  for (const char* key : {"N:R", "O3", "N:R"}) AddSpawn(key);
  // The second N:R adds no row. A new row starts with a ratio of 10, a limit of -1 and First
  // switched on.
  EXPECT_EQ(spawns->GetGlobalGanerateData(), "N:R:10:-1:1,O3::10:-1:1");
  EXPECT_TRUE(TakeChanged());

  Enter(Part("Rate_O3:", "Ratio"), "20");
  Enter(Part("Rate_O3:", "Limit"), "4");
  // 10 of 30 and 20 of 30, both rounded down, so the shares need not add up to 100.
  EXPECT_EQ(Shares(), "33%66%");
  EXPECT_TRUE(TakeChanged());
  Tap("Rate_O3:", "First");
  EXPECT_TRUE(TakeChanged());
  EXPECT_EQ(spawns->GetGlobalGanerateData(), "N:R:10:-1:1,O3::20:4:0");

  Tap("Rate_N:R", "Active");
  EXPECT_THAT(excluded.Members(), ElementsAre("N:R"));
  EXPECT_EQ(Shares(), "0%100%");
  Enter(Part("Rate_O3:", "Ratio"), "0");
  // The active ratios now add up to zero, and the shares must come out as 0% without a division by
  // it.
  EXPECT_EQ(Shares(), "0%0%");

  Tap("Rate_N:R", "Delete");
  EXPECT_THAT(spawns->GetTotalList().Members(), ElementsAre("O3:"));
  // Deleting a row also takes its piece off the excluded list, where it would otherwise name a
  // piece no longer in the table.
  EXPECT_TRUE(excluded.empty());
}

TEST_F(SidePanels, PresetsGoInAfterTheCursor) {
  presets = {"N:R", "unknown:", "N:G"};
  spawns->SetActiveList(&excluded, &presets);
  EXPECT_FALSE(TakeChanged());
  Tap("As preset");
  Tap("Preset_1", "Select");
  AddSpawn("N:B");
  AddSpawn("N:B");
  // Rows are numbered from 1, so the cursor was on N:R. It moves on to each new row, which keeps
  // the additions in order, and the unknown key has been dropped.
  EXPECT_THAT(presets, ElementsAre("N:R", "N:B", "N:B", "N:G"));

  Tap("Preset_1", "Delete");
  // With the first row deleted there is none before it to follow, so N:Y goes to the end: B, B, G,
  // Y. Deleting the third, N:G, then lets N:P in at its place.
  AddSpawn("N:Y");
  Tap("Preset_3", "Delete");
  AddSpawn("N:P");
  EXPECT_THAT(presets, ElementsAre("N:B", "N:B", "N:P", "N:Y"));
}

TEST_F(SidePanels, GoalsAreTrackedAndCosted) {
  board->SetBlock({0, 0}, Piece("O1:2"));
  board->SetBlock({1, 0}, Piece("O1:3"));
  for (const char* key : {"O1:1", "O1:2", "N:R", "N:G"}) AddGoal(key);
  // O1:1 and O1:2 are one goal, as the level of a crate does not count here. Its number, 2, is
  // tracked from the board; the colours have none to track and start at -1.
  EXPECT_EQ(goals->GetMissionData(), "O1:1:2,N:R:-1,N:G:-1");
  EXPECT_FALSE(goals->infoList[1]->buttonTracking->Interactable());

  Tap("Goal_NR", "Delete");
  Tap("Goal_NG", "Delete");
  Enter(Part("Goal_O1", "Count"), "6");
  // The crates on the board cost their levels, 2 and 3. The goal of 6 leaves 4 more, at 1 apiece.
  EXPECT_EQ(goals->GetTotalMissionCost(), 2 + 3 + 4);

  spawns->CreateRateInfo(Piece("O1:1"), 10, 5, true);
  TakeChanged();
  Tap("Goal_O1", "Track");
  // Tracking adds the limit in the spawn table to the board: 2 + 5 = 7.
  EXPECT_EQ(goals->GetMissionData(), "O1:1:7");
  EXPECT_TRUE(TakeChanged());
}

TEST_F(SidePanels, ATutorialStepTakesOnlyWhatALevelCanStore) {
  Tap("AddStep");
  // An empty first list, the cell 0,0, the direction U, an empty text and the anchor 1.
  EXPECT_EQ(steps->GetValue(), "-0,0-U--1");
  Tap("Directions", "Left");
  // '-' and '/' part the fields and steps of the stored text, so they are taken out of what is
  // typed, as is the leading "Tutorial_".
  Enter(steps->tutorialText->GetNode(), "Tutorial_Sw-a/p");
  // The repeated 2 puts that cell into the second list as well, which gives "1,0:2,0" and then
  // "2,0".
  for (const int x : {1, 2, 2}) board->CreateTutorial({x, 0});
  ChooseAnchor("Center");
  EXPECT_EQ(steps->GetValue(), "1,0:2,0-2,0-L-Swap-0.5");
  EXPECT_EQ(steps->currentTutorial->text->Text(), "[Left] : 2 : Swap");
  // A named anchor fixes the number, here 0.5, and only Custom opens the field for typing.
  EXPECT_FALSE(steps->tutorialAnchor->Interactable());

  ChooseAnchor("Custom");
  TakeChanged();
  Enter(steps->tutorialAnchor->GetNode(), "-0.25");
  // The minus sign is dropped, as it would read as a separator in the stored text.
  EXPECT_EQ(steps->GetValue(), "1,0:2,0-2,0-L-Swap-0.25");
  EXPECT_TRUE(TakeChanged());
}

TEST_F(SidePanels, TheBoardShowsTheCurrentStepWhileThePanelShows) {
  const auto lit = [this] { return board->GetTutorialHighlightSlots().size(); };
  steps->InitLists({{.touchableSlots = {{0, 0}}}, {.touchableSlots = {{1, 0}, {2, 0}}, .yAnchor = 0.3f}});
  EXPECT_EQ(lit(), 1u);
  Tap(steps->tutorials[1]->toggle->GetNode());
  // 0.3 is none of the named anchors, so the step opens as Custom.
  EXPECT_TRUE(steps->tutorialAnchor->Interactable());
  steps->GetNode().SetActive(false);
  EXPECT_EQ(lit(), 0u);
  steps->GetNode().SetActive(true);
  EXPECT_EQ(lit(), 2u);
  // Looking through steps and hiding the panel are not edits.
  EXPECT_FALSE(TakeChanged());

  Tap(steps->tutorials[0]->removeButton->GetNode());
  // Removing the step before the current one must not move the selection: the second step, now at
  // index 0, stays lit.
  EXPECT_EQ(lit(), 2u);
  Tap(steps->tutorials[0]->removeButton->GetNode());
  EXPECT_EQ(lit(), 0u);
  EXPECT_FALSE(driver.Find("StepEditor"));
  EXPECT_EQ(steps->GetValue(), "");
}

}  // namespace
}  // namespace Pebblegrid::Maptool
