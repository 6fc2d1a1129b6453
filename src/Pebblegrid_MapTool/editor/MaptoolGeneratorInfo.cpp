/*
 * Runs one row of the spawn table, which holds a piece with its ratio, limit and active state.
 * `InitButton` has to come first, since it supplies the catalogue and the callbacks that the other
 * methods use. Edits by the designer mark the level as changed, whereas the setters leave that
 * flag alone so that a level can be filled in quietly.
 */
#include "Pebblegrid_MapTool/editor/MaptoolGeneratorInfo.h"

#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Toggle.h"

namespace Pebblegrid::Maptool {

void MaptoolGeneratorInfo::InitButton(BlockPtr info, const ObjectContainer& catalogue, Callback onChange,
                                      Callback onDelete) {
  blockInfo = std::move(info);
  container = &catalogue;
  onValueChange = std::move(onChange);
  onClickDelete = std::move(onDelete);
  GetNode().name = "Rate_" + BlockKey::ToString(*blockInfo);
  // These setters raise no event, so the owner hears of the row once, at the end, when it is
  // complete.
  SetGenerateRatio(kDefaultRatio);
  SetGenerateLimit(DropInfo::kUnlimited);
  GenerateResource();
  onValueChange(*this);
}

void MaptoolGeneratorInfo::GenerateResource() { ShowPieceIcon(*imageBlock, *blockInfo, *container); }

void MaptoolGeneratorInfo::SetProbability(std::int64_t total) {
  // The percentage is cut off, not rounded: a ratio of 10 in a total of 30 shows 33%. An inactive
  // row or a total of 0 shows 0%, which also avoids dividing by zero.
  const float share = isActive && total > 0 ? static_cast<float>(GetGenerateRatio()) / static_cast<float>(total) : 0;
  textProbability->SetText(fmt::format("{}%", static_cast<std::int64_t>(share * 100)));
}

bool MaptoolGeneratorInfo::GetFirstGenerateOn() const { return toggleFirstGenerate->IsOn(); }

void MaptoolGeneratorInfo::SetFirstGenerateOn(bool isOn) { toggleFirstGenerate->SetIsOnWithoutNotify(isOn); }

void MaptoolGeneratorInfo::SetActiveBlock(bool active) {
  isActive = active;
  imageActive->SetActive(active);
}

void MaptoolGeneratorInfo::OnClickActive() {
  SetActiveBlock(!isActive);
  *MaptoolManager::IsChanged = true;
  onValueChange(*this);
}

void MaptoolGeneratorInfo::OnNumberChanged() {
  onValueChange(*this);
  *MaptoolManager::IsChanged = true;
}

void MaptoolGeneratorInfo::OnFirstGenerateChanged() { *MaptoolManager::IsChanged = true; }

// The callback may remove this row, so only a static is touched after it.
void MaptoolGeneratorInfo::OnClickDelete() {
  onClickDelete(*this);
  *MaptoolManager::IsChanged = true;
}

}  // namespace Pebblegrid::Maptool
