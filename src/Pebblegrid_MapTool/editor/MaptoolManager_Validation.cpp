// The warnings before a save, and the checks of the goals, of the board and of playability after a load or a save.

#include <optional>

#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/level/ValidateLevel.h"
#include "Pebblegrid_MapTool/editor/MapToolPopup.h"
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/MaptoolMissionPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid::Maptool {
namespace {

/// Specials and the orange piece are no obstacles, though not all of them count as common.
bool NeedsNoGoal(const BlockKey& key) { return key == BlockKey("N", "O") || key.id.starts_with('S'); }

}  // namespace

std::string MaptoolManager::GetSaveAlertString() const {
  std::string text = fmt::format("{0} 레벨을 저장하시겠습니까?", currentMapIdx);
  if (IsBoardContainsAnyNonMissionBlock()) text += "\n보드의 블록 중 미션에 없는 장애물이 있습니다.";
  if (IsGenerateRateContainsAnyNonMissionBlock()) text += "\n생성 확률의 블록 중 미션에 없는 장애물이 있습니다.";
  return text;
}

bool MaptoolManager::IsBoardContainsAnyNonMissionBlock() const { return HasNonMissionBlock(board->GetAllBlocks()); }

bool MaptoolManager::IsGenerateRateContainsAnyNonMissionBlock() const {
  return HasNonMissionBlock(generatorPanel->GetGlobalGenerateBlocks());
}

bool MaptoolManager::HasNonMissionBlock(const OrderedMap<BlockKey, int>& counts) const {
  const auto goals = missionPanel->GetMissionList();
  return std::ranges::any_of(counts, [&](const auto& entry) {
    return !NeedsNoGoal(entry.first) &&
           std::ranges::none_of(goals, [&](const auto& goal) { return goal.first->IsEqualBlock(entry.first); });
  });
}

std::string MaptoolManager::GetValidationErrors() const {
  const MaptoolBoard::KeyCounts spawnLimits = generatorPanel->GetGlobalGenerateBlocks();
  std::string errors;
  for (const auto& [piece, count] : missionPanel->GetMissionList()) {
    if (!piece->IsMapToolAutoTrackable() || piece->IsCommonBlock()) continue;
    if (count != board->GetExpectedGoalCount(*piece, spawnLimits))
      errors += fmt::format("{0} : 미션 개수가 맞지 않음\n", "Pebblegrid." + piece->ClassName());
  }
  const bool isNew = !allMaps.contains(currentMapIdx) && !unsavedMaps.contains({loadedMapType, currentMapIdx});
  if (isNew && !*IsChanged) return errors;
  // The checks of the test play, each in turn, so that the report names a fault of each.
  const auto check = [&errors](const auto& validate) {
    try {
      validate();
    } catch (const FormatError& error) {
      errors += fmt::format("{0}\n", error.what());
    }
  };
  std::optional<MapData> level;
  GameMode mode = GameMode::MoveLimit;
  check([&] {
    const GameJsonData record = GetGameJsonData();
    if (static_cast<MapType>(record.map_type) == MapType::TimeLimit) mode = GameMode::TimeLimit;
    level = record.ConvertToData();
  });
  if (!level) return errors;
  check([&] { ValidateLevel(*level); });
  check([&] { ValidatePlayability(*level, mode); });
  return errors;
}

Routine MaptoolManager::CheckMapValidation() {
  co_await NextFrame();
  // The tester starts each level as soon as it is open, and the report would lie over its screenshots.
  if (inGameContainer->IsActiveSelf()) co_return;
  if (const std::string errors = GetValidationErrors(); !errors.empty()) popup->Show_ValidateChecker(errors);
}

}  // namespace Pebblegrid::Maptool
