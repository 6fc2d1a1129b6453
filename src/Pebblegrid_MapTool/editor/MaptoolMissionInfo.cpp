/*
 * Runs one goal row: it ties a piece and its count to the board and the spawn panel, from which
 * the count can be worked out. InitButton must come first, as the other methods use the references
 * it stores. Typed counts reach the owner through the callback, while tracked ones do not.
 */
#include "Pebblegrid_MapTool/editor/MaptoolMissionInfo.h"

#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid::Maptool {

void MaptoolMissionInfo::InitButton(BlockPtr info, MaptoolBoard& board, MaptoolSetGeneratorPanel& spawns,
                                    const ObjectContainer& catalogue, Callback onChange, Callback onDelete) {
  blockInfo = std::move(info);
  maptoolBoard = board;
  blockGeneratorPanel = spawns;
  container = &catalogue;
  onValueChange = std::move(onChange);
  onClickDelete = std::move(onDelete);
  GetNode().name = "Goal_" + blockInfo->CollectKey();
  buttonTracking->SetInteractable(blockInfo->IsMapToolAutoTrackable());
  textMissionWeight->SetText(std::to_string(blockInfo->GetMissionWeight()));
  GenerateResource();
}

void MaptoolMissionInfo::GenerateResource() {
  ShowPieceIcon(*imageBlock, *blockInfo, *container, &Block::GetMissionIcon);
}

void MaptoolMissionInfo::OnClickTracking() {
  // SetGoalCount raises nothing, so OnGoalChanged does not run and the change has to be flagged
  // here.
  SetGoalCount(maptoolBoard->GetExpectedGoalCount(*blockInfo, blockGeneratorPanel->GetGlobalGenerateBlocks()));
  *MaptoolManager::IsChanged = true;
}

void MaptoolMissionInfo::OnGoalChanged() {
  onValueChange(*this);
  *MaptoolManager::IsChanged = true;
}

}  // namespace Pebblegrid::Maptool
