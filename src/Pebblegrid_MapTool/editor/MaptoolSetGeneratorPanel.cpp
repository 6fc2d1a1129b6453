/*
 * Edits what a level spawns: rate rows that hold for the whole level, and an ordered list of
 * presets for the chosen spawn point. The rows also serve as switches for that point, an active
 * row being a key that it may spawn. User edits end in Announce, which tells the owner first and
 * then redraws. SetActiveList goes the other way, filling the panel from a spawn point without
 * telling the owner.
 */
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/UIUtils.h"
#include "Platform/core/Text.h"

namespace Pebblegrid::Maptool {
namespace {

bool IsSpawnable(const Block& piece) {
  return piece.Layer() == Layer::Block && !piece.IsHideFromMapTool() && piece.IsDropable() && piece.ShapeCount() == 1;
}

std::string KeyText(const auto& entry) { return BlockKey::ToString(*entry->BlockInfo()); }

}  // namespace

void MaptoolSetGeneratorPanel::InitBlocks(const ObjectContainer& catalogue, Callback onChanged) {
  container = &catalogue;
  onValueChanged = std::move(onChanged);
  std::vector<BlockPtr> kinds = BlockDataFactory::GetAllTypeBlocks();
  std::erase_if(kinds, [](const BlockPtr& kind) { return !IsSpawnable(*kind); });
  blockSelectPanel->InitBlocks(kinds, catalogue);
}

void MaptoolSetGeneratorPanel::OnClickGenerate() {
  const BlockPtr& chosen = blockSelectPanel->SelectedBlockInfo();
  // A rate row must be unique, while a preset may repeat, since presets form a sequence.
  if (!chosen || (isRateMode && IsAlreadyExist(*chosen))) return;
  if (isRateMode)
    CreateRateInfo(chosen->Clone(), MaptoolGeneratorInfo::kDefaultRatio, DropInfo::kUnlimited, true);
  else
    CreatePresetInfo(chosen->Clone());
  *MaptoolManager::IsChanged = true;
}

void MaptoolSetGeneratorPanel::CreateRateInfo(BlockPtr block, int ratio, int limit, bool firstGenerate) {
  MaptoolGeneratorInfo& row = *infoPrefab.Instantiate(generateInfoParent).Get<MaptoolGeneratorInfo>();
  row.InitButton(std::move(block), *container, std::bind_front(&MaptoolSetGeneratorPanel::OnValueChange, this),
                 std::bind_front(&MaptoolSetGeneratorPanel::DeleteInfo, this));
  // The values are set before the row joins the list and is announced, because the owner may read
  // the rows in its callback.
  row.SetGenerateLimit(limit);
  row.SetGenerateRatio(ratio);
  row.SetFirstGenerateOn(firstGenerate);
  infoList.emplace_back(row);
  Announce();
}

void MaptoolSetGeneratorPanel::DeleteInfo(MaptoolGeneratorInfo& row) {
  std::erase(infoList, &row);
  UIUtils::Discard(row);
  Announce();
}

void MaptoolSetGeneratorPanel::OnValueChange(MaptoolGeneratorInfo&) { Announce(); }

void MaptoolSetGeneratorPanel::ClearAll() {
  // The list is emptied before the rows are discarded, and nothing is announced.
  for (const MaptoolGeneratorInfo* row : std::exchange(infoList, {})) UIUtils::Discard(*row);
}

bool MaptoolSetGeneratorPanel::IsAlreadyExist(const Block& block) const {
  return std::ranges::any_of(infoList, [&](const auto& row) { return row->BlockInfo()->IsEqualBlock(&block); });
}

void MaptoolSetGeneratorPanel::CreatePresetInfo(BlockPtr block) {
  InsertPreset(std::move(block));
  Announce();
}

void MaptoolSetGeneratorPanel::InsertPreset(BlockPtr block) {
  Node& view = presetPrefab.Instantiate(generatePresetInfoParent);
  // The new preset goes right after the selected one and becomes the selected one itself. With A,
  // B, C and B selected, X gets index 2, giving A, B, X, C, and the next insertion follows X. Keys
  // inserted in a row thus keep their order.
  if (currentPresetInfo) view.SetSiblingIndex(currentPresetInfo->GetNode().SiblingIndex() + 1);
  currentPresetInfo = view.Get<MaptoolGeneratorPresetInfo>();
  currentPresetInfo->Init(std::move(block), *container,
                          std::bind_front(&MaptoolSetGeneratorPanel::DeletePresetInfo, this),
                          std::bind_front(&MaptoolSetGeneratorPanel::SelectPresetInfo, this));
  // A preset's place in the list must equal its sibling index, as DeletePresetInfo uses the one to
  // look up the other.
  presetList.insert(presetList.begin() + view.SiblingIndex(), currentPresetInfo);
}

void MaptoolSetGeneratorPanel::DeletePresetInfo(MaptoolGeneratorPresetInfo& preset) {
  // Read before the view is discarded. The selection moves to the preset before the deleted one,
  // or to none if the first was deleted.
  const int index = preset.GetNode().SiblingIndex();
  currentPresetInfo = index > 0 ? presetList.at(index - 1).Get() : nullptr;
  std::erase(presetList, &preset);
  UIUtils::Discard(preset);
  Announce();
}

void MaptoolSetGeneratorPanel::SelectPresetInfo(MaptoolGeneratorPresetInfo& preset) {
  currentPresetInfo = preset;
  // Only the selection changes, not the data, so the owner is not told.
  RefreshAll();
}

void MaptoolSetGeneratorPanel::ClearPresetInfo() {
  for (const MaptoolGeneratorPresetInfo* preset : std::exchange(presetList, {})) UIUtils::Discard(*preset);
  // Otherwise the next InsertPreset would take its position from a discarded view.
  currentPresetInfo = nullptr;
}

// A null excluded list switches every row off and leaves the presets alone. Otherwise the rows not
// named in it are switched on, so rows A, B and C with B excluded leave A and C active, and the
// presets are rebuilt from the given keys.
void MaptoolSetGeneratorPanel::SetActiveList(const OrderedSet<std::string>* excluded,
                                             const std::vector<std::string>* presets) {
  for (MaptoolGeneratorInfo* row : infoList) row->SetActiveBlock(excluded && !excluded->contains(KeyText(row)));
  if (excluded) ClearPresetInfo();
  // Nothing is announced: the lists are the spawn point's own, and the owner would rewrite them as we read.
  if (excluded && presets)
    for (const std::string& key : *presets)
      if (BlockPtr piece = BlockKey(key).GetNewBlock()) InsertPreset(std::move(piece));
  RefreshAll();
}

void MaptoolSetGeneratorPanel::RefreshAll() {
  // Only active rows share the chance: ratios 30 and 10 switched on and 60 switched off make a
  // total of 40. The wide type keeps large typed ratios from overflowing the sum.
  std::int64_t total = 0;
  for (const MaptoolGeneratorInfo* row : infoList)
    if (row->IsActive()) total += row->GetGenerateRatio();
  for (MaptoolGeneratorInfo* row : infoList) row->SetProbability(total);
  for (MaptoolGeneratorPresetInfo* preset : presetList) preset->UpdateState(preset == currentPresetInfo);
}

void MaptoolSetGeneratorPanel::Announce() {
  // Comes before the redraw, so that RefreshAll shows whatever the owner changes in its callback.
  if (onValueChanged) onValueChanged(*this);
  RefreshAll();
}

// Writes key, ratio, limit and first-spawn flag for each row, active or not. A row K with ratio
// 30, limit 5 and the flag on gives "K:30:5:1".
std::string MaptoolSetGeneratorPanel::GetGlobalGanerateData() const {
  std::vector<std::string> rows;
  for (const MaptoolGeneratorInfo* row : infoList)
    rows.push_back(fmt::format("{}:{}:{}:{:d}", KeyText(row), row->GetGenerateRatio(), row->GetGenerateLimit(),
                               row->GetFirstGenerateOn()));
  return Text::Join(rows, ",");
}

OrderedSet<std::string> MaptoolSetGeneratorPanel::GetTotalList() const {
  OrderedSet<std::string> keys;
  for (const MaptoolGeneratorInfo* row : infoList) keys.insert(KeyText(row));
  return keys;
}

// The reverse of SetActiveList: the keys of the rows that are switched off.
OrderedSet<std::string> MaptoolSetGeneratorPanel::GetBlockExcludeList() const {
  OrderedSet<std::string> keys;
  for (const MaptoolGeneratorInfo* row : infoList)
    if (!row->IsActive()) keys.insert(KeyText(row));
  return keys;
}

std::vector<std::string> MaptoolSetGeneratorPanel::GetGeneratorPresetData() const {
  std::vector<std::string> keys;
  for (const MaptoolGeneratorPresetInfo* preset : presetList) keys.push_back(KeyText(preset));
  return keys;
}

// Common pieces are left out. Limits are added up per key, because a loaded level can bring the
// same key in two rows: 5 and 3 make 8.
OrderedMap<BlockKey, int> MaptoolSetGeneratorPanel::GetGlobalGenerateBlocks() const {
  OrderedMap<BlockKey, int> limits;
  for (const MaptoolGeneratorInfo* row : infoList)
    if (!row->BlockInfo()->IsCommonBlock()) limits[BlockKey(*row->BlockInfo())] += row->GetGenerateLimit();
  return limits;
}

}  // namespace Pebblegrid::Maptool
