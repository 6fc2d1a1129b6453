/*
 * Keeps the list of goal rows and turns it into the text of a level record, a list of pieces with
 * counts, and a total cost. Rows come from the palette or from a loaded level, and both ways end
 * in CreateMission. Each addition, edit or deletion of a row is passed to the owner's callback,
 * but ClearAll is silent. InitBlocks must run before the first row is made, since rows use its
 * catalogue.
 */
#include "Pebblegrid_MapTool/editor/MaptoolMissionPanel.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"
#include "Pebblegrid_MapTool/editor/UIUtils.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid::Maptool {

void MaptoolMissionPanel::InitBlocks(const ObjectContainer& catalogue, Callback onChanged) {
  container = &catalogue;
  onValueChanged = std::move(onChanged);
  std::vector<BlockPtr> kinds = BlockDataFactory::GetAllTypeBlocks();
  std::erase_if(kinds,
                [](const BlockPtr& kind) { return kind->IsHideFromMapTool() || kind->IsHideFromMissionRegister(); });
  blockSelectPanel->InitBlocks(kinds, catalogue);
}

void MaptoolMissionPanel::OnClickGenerate() {
  const BlockPtr& chosen = blockSelectPanel->SelectedBlockInfo();
  if (!chosen || IsAlreadyExist(*chosen)) return;
  // The row gets a clone, so it does not share its piece with the palette.
  CreateMission(chosen->Clone(), kTrack);
  *MaptoolManager::IsChanged = true;
}

void MaptoolMissionPanel::CreateMission(BlockPtr block, int goalValue) {
  const bool tracks = goalValue == kTrack && block->IsMapToolAutoTrackable();
  MaptoolMissionInfo& row = *infoPrefab.Instantiate(missionInfoParent).Get<MaptoolMissionInfo>();
  row.InitButton(std::move(block), *maptoolBoard, *blockGeneratorPanel, *container,
                 std::bind_front(&MaptoolMissionPanel::OnValueChange, this),
                 std::bind_front(&MaptoolMissionPanel::DeleteInfo, this));
  // The count is set before the row joins the list, so the owner never reads a row without its
  // count. Neither way of setting it raises an event, hence the explicit OnValueChange below.
  tracks ? row.OnClickTracking() : row.SetGoalCount(goalValue);
  infoList.emplace_back(row);
  OnValueChange(row);
}

void MaptoolMissionPanel::OnValueChange(MaptoolMissionInfo&) {
  if (onValueChanged) onValueChanged(*this);
}

void MaptoolMissionPanel::DeleteInfo(MaptoolMissionInfo& row) {
  // Taken out of the list first, so that the owner's callback no longer finds the row among the
  // goals.
  std::erase(infoList, &row);
  UIUtils::Discard(row);
  OnValueChange(row);
  *MaptoolManager::IsChanged = true;
}

void MaptoolMissionPanel::ClearAll() {
  for (const MaptoolMissionInfo* row : std::exchange(infoList, {})) UIUtils::Discard(*row);
}

bool MaptoolMissionPanel::IsAlreadyExist(const Block& block) const {
  return std::ranges::any_of(infoList,
                             [&](const auto& row) { return row->BlockInfo()->CollectKey() == block.CollectKey(); });
}

std::string MaptoolMissionPanel::GetMissionData() const {
  std::vector<std::string> goals;
  // Two goals with keys K1 and K2 and counts 12 and 5 become "K1:12,K2:5".
  for (const auto& [piece, count] : GetMissionList())
    goals.push_back(fmt::format("{}:{}", BlockKey::ToString(*piece), count));
  return Text::Join(goals, ",");
}

std::vector<std::pair<BlockPtr, int>> MaptoolMissionPanel::GetMissionList() const {
  std::vector<std::pair<BlockPtr, int>> goals;
  for (const MaptoolMissionInfo* row : infoList) goals.emplace_back(row->BlockInfo(), row->GetGoalCount());
  return goals;
}

int MaptoolMissionPanel::GetTotalMissionCost() const {
  // A typed count may be far out of range.
  std::int64_t total = 0;
  for (const auto& [piece, count] : GetMissionList()) {
    std::int64_t toCome = count;
    // Pieces already on the board count at their own cost, and only the rest of the goal at the
    // kind's weight. For a goal of 10 with weight 3, and 4 pieces placed that cost 20, this gives
    // 20 + 6 * 3 = 38. With 15 placed, nothing is still to come and just the placed cost counts.
    // Other kinds simply cost 10 * 3 = 30.
    if (piece->IsCountMissionByBoard()) {
      const MissionCostInfo placed = maptoolBoard->GetBoardMissionCost(*piece);
      total += placed.missionCost;
      toCome = std::max<std::int64_t>(0, toCome - placed.blockCount);
    }
    total += toCome * piece->GetMissionWeight();
  }
  // Clamped before the cast, so a sum of 3,000,000,000 shows as 2,147,483,647 instead of wrapping
  // to a negative cost.
  return static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

// The cost follows the board too, which announces no edits.
void MaptoolMissionPanel::Update() { textTotalCost->SetText(fmt::format("Total cost {}", GetTotalMissionCost())); }

}  // namespace Pebblegrid::Maptool
