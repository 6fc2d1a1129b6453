/*
 * Builds the level editor's whole scene: the game under one container, the editing screen under
 * another, and a canvas in front of both. The editing screen has the level's fields on the left,
 * the board in the middle and one panel for each control mode on the right. Composing binds the
 * parts to the manager's members, and later steps read those members, so the order counts. In
 * `BuildScene`, `Compose` has to come before `ComposeOverlay`, which hands the play button, the
 * next-level button and the level field to the tester.
 */
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Pebblegrid_MapTool/editor/LevelOptionControls.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockTooglePanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolButtonEscape.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/MaptoolMissionPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSlotSelectPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolTutorialSelectPanel.h"
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"
#include "Pebblegrid_MapTool/tester/AITesterManager.h"
#include "Pebblegrid_MapTool/tester/AITesterMonitor.h"
#include "Pebblegrid_MapTool/tuning/IngameAnimationControlPanel.h"
#include "Pebblegrid_MapTool/tuning/MaptoolDynamicBalanceCount.h"
#include "Pebblegrid_MapTool/tuning/MaptoolDynamicBalancePanel.h"
#include "Pebblegrid_MapTool/tuning/MaptoolGlobalPanel.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Canvas.h"

namespace Pebblegrid::Maptool {
namespace {

using namespace Kit;

constexpr float kMarginUnits = 16;
// Shared by the level column, the two columns shown in play and the monitor, so they line up along
// the sides.
constexpr float kSideColumnUnits = 660;
constexpr float kMonitorUnits = 720;
// Upper limit for both the level number and the moves.
constexpr int kLargestNumber = 99999;
/// Below the sprites of every piece, floors included.
constexpr int kScreenSortingOrder = -10000;

/// What a board's method does, as a button of the screen around it.
Widget BoardButton(const char* text, MaptoolBoard& board, void (MaptoolBoard::*method)()) {
  // The handlers given to `ToolButton` elsewhere are methods of the class that composes. This
  // target is the board, so the click is subscribed by hand.
  const auto button = ToolButton(Tone::Danger, text).Wide();
  button.Get<Button>().onClick.Subscribe(&board, method);
  return button;
}

Widget BoardTools(MaptoolBoard& board) {
  const auto overlays = ToolCheck("Show overlays");
  // Switched on before the handler is attached and without notifying, so building the screen does
  // not call the board.
  overlays.Get<Toggle>().SetIsOnWithoutNotify(true);
  overlays.Get<Toggle>().onValueChanged.Subscribe(&board, &MaptoolBoard::OnValueChangedToggleOverlayView);
  return Section("Left button paints, right button erases, W A S D shift the board",
                 ToolRow(overlays, BoardButton("Clear cells", board, &MaptoolBoard::ClearSlot),
                         BoardButton("Clear pieces", board, &MaptoolBoard::ClearBlock),
                         BoardButton("Clear spawns", board, &MaptoolBoard::ClearDrop)));
}

}  // namespace

void MaptoolManager::BuildScene() {
  Node& root = GetNode();
  // The game and the editor get a container each, so that one can be switched off without the
  // other.
  inGameContainer = root.AddChild("InGame");
  game = BoardScene().Build(*inGameContainer);

  // The screen stands in a camera's world, so that the pieces' own views can be drawn on it.
  maptoolContainer = root.AddChild("Editor");
  auto& camera = maptoolContainer->AddChild("Camera").Add<Camera>();
  Node& screen = MakeToolCanvas("Screen", maptoolContainer);
  screen.Get<Canvas>()->camera = camera;
  screen.Get<Canvas>()->sortingOrder = kScreenSortingOrder;
  Kit::Compose(RectTransform::Create("Layout", screen).GetNode(), [this] { return Compose(); });
  // This canvas hangs on the root, not on the editor's container, so its panels, the loading cover
  // and the popup do not vanish when that container is inactive.
  Kit::Compose(RectTransform::Create("Layout", MakeToolCanvas("Front", &root)).GetNode(),
               [this] { return ComposeOverlay(); });
}

Widget MaptoolManager::Compose() {
  // Made in a statement of its own because it sets `board`. The tools below dereference that
  // member and the mode column passes it on, and C++ does not fix the order in which arguments are
  // evaluated.
  const Widget table = Embed<MaptoolBoard>("Board").Bind(board).Wide().Tall();
  return Overlay(Backdrop(),
                 Row(ComposeLevelColumn(), ToolColumn(table, BoardTools(*board)).Tall(), ComposeModeColumn())
                     .Stretch(Padding::All(kMarginUnits)));
}

Widget MaptoolManager::ComposeLevelColumn() {
  using Self = MaptoolManager;
  // Width and height share these limits: at least 1, at most the largest side of the map data,
  // with 9 shown at first.
  const auto side = [](const char* name, const Handler<int>& onEndEdit) {
    return IntField(name, {.value = 9, .min = 1, .max = MapData::kMaxSide, .onEndEdit = onEndEdit});
  };
  // Zero is allowed here, unlike for the sides.
  const auto number = [](const char* name, const Handler<int>& onEndEdit) {
    return IntField(name, {.value = 1, .min = 0, .max = kLargestNumber, .onEndEdit = onEndEdit});
  };

  // The level number loads through `TryLoadMap` when its edit ends, while the sides and the moves
  // have handlers of their own. `inputLevel` and `buttonNextMap` are bound here for
  // `ComposeOverlay` to use.
  const Widget level = Section(
      "Level", Labelled("Map type", ToolChoice().Name("MapType").With<MapTypeControl>().Bind(mapTypeControl)),
      Labelled("Number", number("LevelNumber", &Self::TryLoadMap).Bind(inputLevel)),
      Labelled("Difficulty", ToolChoice().Name("Difficulty").With<DifficultyTypeControl>().Bind(difficultyTypeControl)),
      Labelled("Width", side("Width", &Self::OnWidthEdited).Bind(inputWidth)),
      Labelled("Height", side("Height", &Self::OnHeightEdited).Bind(inputHeight)),
      Labelled("Moves", number("Moves", &Self::OnMoveInfoChanged).Bind(inputMoves)),
      ToolRow(ToolButton(Tone::Go, "Save", &Self::OnClickSave).Wide(),
              ToolButton(Tone::Calm, "Next level", &Self::OnClickNextMap).Wide().Bind(buttonNextMap)),
      ToolRow(ToolButton(Tone::Calm, "Copy", &Self::CopyMap).Wide(),
              ToolButton(Tone::Calm, "Paste", &Self::PasteMap).Wide(),
              ToolButton(Tone::Calm, "Counts", &Self::CopyBoardBlockInfo).Wide()));

  // The seed may be any 32-bit integer, negative ones included, so its field goes without step
  // buttons. The play button passes `true` to `SetActiveInGame`.
  const Widget play =
      Section("Test play", Embed<MaptoolBlockTooglePanel>("Boosters").Wide().Bind(preboosterPanel),
              ToolRow(ToolCheck("Seed").Bind(toggleSeed),
                      IntField("SeedValue", {.min = INT32_MIN, .max = INT32_MAX, .hasSteps = false}).Bind(inputSeed)),
              ToolRow(ToolCheck("Dynamic").Bind(toggleDynamic), ToolCheck("AI").Bind(toggleAI)),
              ToolRow(ToolButton(Tone::Go, "Play", {&Self::SetActiveInGame, true}).Wide().Bind(buttonPlay),
                      ToolButton(Tone::Calm, "AI settings", &Self::OnClickTesterSettings).Wide()));
  return ToolColumn(level, play).Width(kSideColumnUnits).Tall();
}

Widget MaptoolManager::ComposeModeColumn() {
  std::vector<Widget> tabs, panels;
  // Makes a mode's tab and panel together and stores both under the same mode, so the two maps
  // keep matching keys. A new mode needs one more call below.
  const auto add = [&](ControlMode mode, const char* name, Widget panel) {
    tabs.push_back(ToolTab(name, {&MaptoolManager::OnModeToggled, mode}).Bind(modeControlToggles[mode]));
    panels.push_back(panel.Wide().Tall().Bind(modePanels[mode]));
  };
  add(ControlMode::SlotControl, "Cells", Embed<MaptoolSlotSelectPanel>("CellPanel").Bind(slotSelectPanel));
  add(ControlMode::BlockControl, "Pieces", Embed<MaptoolBlockSelectPanel>("PiecePanel").Bind(blockSelectPanel));
  add(ControlMode::GeneratorControl, "Spawns", Embed<MaptoolSetGeneratorPanel>("SpawnPanel").Bind(generatorPanel));
  add(ControlMode::GoalControl, "Goals", Embed<MaptoolMissionPanel>("GoalPanel").Bind(missionPanel));
  add(ControlMode::DynamicBalanceControl, "Balance",
      Embed<MaptoolDynamicBalancePanel>("BalancePanel").Bind(dynamicBalancePanel));
  add(ControlMode::TutorialControl, "Tutorial", Embed<MaptoolTutorialSelectPanel>("TutorialPanel").Bind(tutorialPanel));
  // The panels are bound by now, so they can be given the parts they work with: the goals need the
  // board and the spawn panel.
  missionPanel->maptoolBoard = board;
  missionPanel->blockGeneratorPanel = generatorPanel;
  // Has to be set before the tutorial panel wakes, because its `Awake` subscribes to the board.
  tutorialPanel->board = board;
  // The tabs form one group, so choosing a mode releases the one before. The panels share the
  // column below them, and each asks for its full height.
  const Widget column = ToolColumn(OneOf(ToolRow(tabs)).Name("Modes"), panels);
  // Adds 32 units to the panel's width, a margin of 16 on either side.
  return Plate(Tone::Calm, column).Width(kToolPanelUnits + 2 * kMarginUnits).Tall();
}

Widget MaptoolManager::ComposeOverlay() {
  // Kept in a variable because the tester below needs the button inside it.
  const auto escape = Embed<MaptoolButtonEscape>("Back").Wide();
  // Gives the button the manager that it returns to.
  escape.Get<MaptoolButtonEscape>().maptoolManager = this;
  const Widget playPanels =
      Overlay(ToolColumn(escape, Embed<MaptoolDynamicBalanceCount>("Readout").Wide())
                  .Width(kSideColumnUnits)
                  .At(Anchor::kTopLeft, {kMarginUnits, -kMarginUnits}),
              ToolColumn(Embed<IngameAnimationControlPanel>("Timing").Wide(), Embed<MaptoolGlobalPanel>("Falls").Wide())
                  .Width(kSideColumnUnits)
                  .At(Anchor::kTopRight, Vec2(-kMarginUnits)));

  // Created before the overlay is put together, since `Bind` sets the `aiTesterManager` that the
  // next lines fill in.
  const Widget tester = Embed<AITesterManager>("Tester").Wide().Bind(aiTesterManager);
  // Inactive nodes are included, so the button is found even while the play panels are hidden.
  aiTesterManager->btnBack = escape.GetNode().GetInChildren<Button>(Include::Inactive);
  // The tester gets the same buttons and level field that the designer uses, so this must follow
  // `Compose`, where they are bound.
  aiTesterManager->btnStart = buttonPlay;
  aiTesterManager->btnNextMap = buttonNextMap;
  aiTesterManager->inputMapNum = inputLevel->input;

  // Later entries lie over earlier ones: the loading cover hides the play panels and the monitor,
  // and the popup stays readable above the cover. The monitor stands outside `inGamePanels`, so
  // hiding those does not hide it.
  return Overlay(
      playPanels.Name("PlayPanels").Bind(inGamePanels),
      Embed<AITesterMonitor>("Monitor")
          .Size(kSideColumnUnits, kMonitorUnits)
          .At(Anchor::kBottomLeft, Vec2(kMarginUnits)),
      Overlay(Dim(), Number(Verbatim("Loading...")).Type(TypeSize::Huge)).Name("Loading").Bind(loadingOverlay),
      MessagePopup(tester).Bind(popup));
}

}  // namespace Pebblegrid::Maptool
