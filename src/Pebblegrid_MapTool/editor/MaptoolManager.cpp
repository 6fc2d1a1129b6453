/*
 * Connects the board with the editing panels and turns mouse input into edits of the open level.
 * `Start` wires the controls, fills the panels and then asks for the levels. From then on `Update`
 * sends a held mouse button to the board according to `controlMode`, and `IsChanged` is set when
 * something was really edited. Spawn settings travel both ways: selecting a point fills the
 * generator panel, and changes in the panel are written back into the selected point.
 */
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Pebblegrid_InGame/specials/Block_3x3.h"
#include "Pebblegrid_InGame/specials/Block_4x1.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"
#include "Pebblegrid_MapTool/editor/LevelOptionControls.h"
#include "Pebblegrid_MapTool/editor/MapToolPopup.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockTooglePanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolMissionPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSlotSelectPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolTutorialSelectPanel.h"
#include "Pebblegrid_MapTool/editor/UIUtils.h"
#include "Platform/core/Log.h"
#include "Platform/device/Clipboard.h"
#include "Platform/device/Input.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/controls/Toggle.h"

namespace Pebblegrid::Maptool {

// The root stays inactive while the scene is built, so that `Start` and `Update` cannot run before
// the references they use are set.
MaptoolManager& MaptoolManager::Show() {
  Node& root = Node::CreateInactive("Maptool");
  auto& manager = root.Add<MaptoolManager>();
  manager.BuildScene();
  root.SetActive(true);
  return manager;
}

void MaptoolManager::Start() {
  SetActiveInGame(false);
  mapTypeControl->OnValueChanged().Subscribe(this, &MaptoolManager::OnMapTypeChosen);
  difficultyTypeControl->OnValueChanged().Subscribe([](int) { *IsChanged = true; });
  board->ChangeWidth(inputWidth->GetValue());
  board->ChangeHeight(inputHeight->GetValue());
  // The panels need their pieces before a level is opened, because its content is shown in them.
  InitMaptool();
  LoadAllData();
}

void MaptoolManager::InitMaptool() {
  const ObjectContainer& container = ObjectContainer::Shipped();
  std::vector<BlockPtr> kinds = BlockDataFactory::GetAllTypeBlocks();
  // Hidden kinds are taken out of the piece panel only; the other panels get their choices
  // separately.
  std::erase_if(kinds, [](const BlockPtr& kind) { return kind->IsHideFromMapTool(); });
  blockSelectPanel->InitBlocks(kinds, container);
  generatorPanel->InitBlocks(container, [this](auto& panel) { OnGeneratorInfoChanged(panel); });
  missionPanel->InitBlocks(container, [this](auto& panel) { OnMissionInfoChanged(panel); });
  slotSelectPanel->InitSlots(BlockDataFactory::GetAllTypeSlots(), container);
  // Applies the present state of each toggle by hand, so that the visible panel and `controlMode`
  // agree before the first click.
  for (const auto& [mode, toggle] : modeControlToggles) OnModeToggled(mode, toggle->IsOn());
  preboosterPanel->InitBlock({std::make_shared<Block_2x2>(), std::make_shared<Block_3x3>(),
                              std::make_shared<Block_4x1>(), std::make_shared<Block_5x1>()},
                             container);
  board->SetDropEvent(this, &MaptoolManager::OnDropSelectChange);
}

void MaptoolManager::Update() {
  // Keeps W, A, S and D from shifting the board while the designer types, a popup is open or a
  // request is still running.
  board->IsBoardControllable = !IsAnyInputFieldFocus() && !popup->IsShown() && pendingRequests == 0;

  // With both buttons held, painting wins over erasing.
  const bool isPainting = Input::IsPointerHeld(MouseButton::Left);
  if (!isPainting && !Input::IsPointerHeld(MouseButton::Right)) return;
  const Vec2 pointer = Input::PointerPosition();
  // The button is polled, so dragging edits every cell the pointer is over at an update. The
  // pointer test has to come first, because `ScreenToPos` also gives the first column or row for
  // points just outside the board.
  if (board->IsUnderPointer(pointer) && EditAt(board->ScreenToPos(pointer), !isPainting)) *IsChanged = true;
}

// The modes without a case here ignore the mouse and report no change.
bool MaptoolManager::EditAt(Vec2i pos, bool isErasing) {
  switch (controlMode) {
    case ControlMode::SlotControl:
      return isErasing ? board->DeleteSlot(pos) : board->CreateSlot(pos, slotSelectPanel->SelectedSlotInfo());
    case ControlMode::BlockControl: {
      const BlockPtr& prototype = blockSelectPanel->SelectedBlockInfo();
      if (!prototype) return false;
      // Erasing goes by the layer of the selected piece, so pieces on other layers of the cell
      // stay.
      return isErasing ? board->DeleteBlock(pos, prototype->Layer()) : board->SetBlock(pos, prototype) != nullptr;
    }
    // `CreateDrop` returns null for a point that is there already, so merely selecting one does
    // not mark the level as changed.
    case ControlMode::GeneratorControl: return isErasing ? board->DeleteDrop(pos) : board->CreateDrop(pos) != nullptr;
    case ControlMode::TutorialControl:
      if (!tutorialPanel->currentTutorial) return false;
      return isErasing ? board->DeleteTutorial(pos) : board->CreateTutorial(pos) != nullptr;
    default: return false;
  }
}

bool MaptoolManager::IsAnyInputFieldFocus() const { return UIUtils::IsTyping(); }

void MaptoolManager::OnModeToggled(ControlMode mode, bool isOn) {
  modePanels.at(mode)->SetActive(isOn);
  // Switching a mode off leaves `controlMode` alone, so the result is the same whether the old
  // toggle goes off before or after the new one goes on.
  if (isOn) SetControlMode(mode);
}

void MaptoolManager::OnDropSelectChange(MaptoolDropPoint* point) {
  if (!point) return generatorPanel->SetActiveList(nullptr, nullptr);
  // Copies, because the panel writes back into the point while it fills itself.
  const OrderedSet<std::string> excluded = point->excludeBlockParams;
  const std::vector<std::string> presets = point->presetParams;
  generatorPanel->SetActiveList(&excluded, &presets);
}

// Writes the panel's lists into the selected point. Without a selection there is nowhere to store
// them, so the panel is given no lists instead.
void MaptoolManager::OnGeneratorInfoChanged(MaptoolSetGeneratorPanel& panel) {
  MaptoolDropPoint* point = board->SelectedDropPoint;
  if (!point) return panel.SetActiveList(nullptr, nullptr);
  point->SetExcludeBlocks(panel.GetBlockExcludeList());
  point->SetPresetBlocks(panel.GetGeneratorPresetData());
}

void MaptoolManager::OnWidthEdited(int width) {
  inputWidth->SetText(width);
  board->ChangeWidth(width);
  *IsChanged = true;
}

void MaptoolManager::OnHeightEdited(int height) {
  inputHeight->SetText(height);
  board->ChangeHeight(height);
  *IsChanged = true;
}

void MaptoolManager::OnClickTesterSettings() { popup->Show_AutoTester(); }

void MaptoolManager::ClearAll() {
  // This variant does not mark the level as changed, as clearing is not an edit by itself.
  board->ClearSlotOnInit();
  generatorPanel->ClearAll();
  missionPanel->ClearAll();
}

void MaptoolManager::CopyBoardBlockInfo() {
  // Adds up the spawn table, the presets and the board by full key, so the same id with another
  // parameter gets its own entry.
  MaptoolBoard::KeyCounts totals;
  for (const auto& counts :
       {generatorPanel->GetGlobalGenerateBlocks(), board->GetAllPresetBlocks(), board->GetAllBlocks()})
    for (const auto& [key, count] : counts) totals[key] += count;

  std::string text;
  // Counts of 3, 2 and 4 for id X with parameter 1 are written as "X;1\9,".
  for (const auto& [key, count] : totals) text += fmt::format("{0};{1}\\{2},", key.id, key.parameter, count);
  // Drops the last comma. The check is needed because `pop_back` on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  Log::Info("{}", text);
  Clipboard::Set(text);
}

}  // namespace Pebblegrid::Maptool
