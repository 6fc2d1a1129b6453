// From the editor to a level record, and back.

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_MapTool/editor/LevelOptionControls.h"
#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/MaptoolMissionPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolSetGeneratorPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolTutorialSelectPanel.h"
#include "Pebblegrid_MapTool/tuning/MaptoolDynamicBalancePanel.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid::Maptool {
namespace {

/// An unknown kind is merely left out, but a known one must not be made from a parameter that it cannot read.
void CheckParameter(const BlockKey& key) {
  const BlockKind* kind = BlockDataFactory::BlockIDTypeHash().Find(key.id);
  // The instance is made just to ask whether its kind can read the parameter, and is then thrown
  // away.
  if (kind && !kind->create()->IsValidParameter(key.parameter))
    throw FormatError(key.ToString() + " has a parameter that is not valid");
}

// Covers the keys from which pieces are made: cells, global spawn rows, goals and presets. The
// plain block list of a spawn point is left out, as ReadSpawnPoints only compares those keys as
// text.
void CheckParameters(const MapData& data) {
  for (const SlotsBlockData& cell : data.blocks) std::ranges::for_each(cell.blocks, CheckParameter);
  for (const DropInfoPtr& row : data.globalGenerates) CheckParameter({row->id, row->parameter});
  for (const MissionInfo& goal : data.missions) CheckParameter({goal.id, goal.parameter});
  for (const SlotDropInfo& spawner : data.generates)
    for (const std::string& preset : spawner.presets) CheckParameter(BlockKey(preset));
}

}  // namespace

// Reads the controls and panels as they stand, so the record includes edits that are not saved
// yet. The id is that of the open level. The board is given the full list of spawn rows because
// its points keep the keys they exclude, not those they allow.
GameJsonData MaptoolManager::GetGameJsonData() const {
  return {.id = currentMapIdx,
          .board = {.width = board->Width,
                    .height = board->Height,
                    .slots = board->GetSlotData(),
                    .blocks = board->GetBlockData(),
                    .globalGenerates = generatorPanel->GetGlobalGanerateData(),
                    .generates = board->GetGeneratorData(generatorPanel->GetTotalList())},
          .moves = inputMoves->GetValue(),
          .missions = missionPanel->GetMissionData(),
          .dynamic_balance = dynamicBalancePanel->GetBalanceData(),
          .map_type = mapTypeControl->GetValue(),
          .tutorials = tutorialPanel->GetValue(),
          .difficulty = difficultyTypeControl->GetValue()};
}

void MaptoolManager::SetMaptoolByData(const GameJsonData& record) {
  // Everything that can reject the record comes before ClearAll. LoadMap and PasteMap rely on
  // this: after a FormatError the editor still holds the previous level whole.
  const MapData data(record);
  CheckParameters(data);

  ClearAll();
  inputWidth->SetText(data.size.x);
  inputHeight->SetText(data.size.y);
  inputMoves->SetText(data.moves);
  ReadBoard(data);
  // These rows must exist before ReadSpawnPoints runs, since it works out each point's exclusions
  // from the list they form. Rows of an unknown kind yield no piece and are skipped.
  for (const DropInfoPtr& row : data.globalGenerates)
    if (const BlockPtr piece = BlockKey(row->id, row->parameter).GetNewBlock())
      generatorPanel->CreateRateInfo(piece, row->rate, row->count, row->firstGenerate);
  for (const MissionInfo& goal : data.missions)
    if (const BlockPtr piece = BlockKey(goal.id, goal.parameter).GetNewBlock())
      missionPanel->CreateMission(piece, goal.count);
  dynamicBalancePanel->Initialize(data.dynamicBalances);
  ReadSpawnPoints(data);
  tutorialPanel->InitLists(data.tutorials);
  difficultyTypeControl->SetValue(data.difficulty);
  OnDropSelectChange(board->SelectedDropPoint);
  // The routine waits for the next frame, by which time LoadMap or PasteMap has set IsChanged,
  // which the check reads.
  StartRoutine(CheckMapValidation());
}

void MaptoolManager::ReadBoard(const MapData& data) {
  board->Width = data.size.x;
  board->Height = data.size.y;
  // Must follow the two assignments above and come before any slot or block is placed.
  board->SetBoardSize();
  for (int x = 0; x < data.slots.Size().x; ++x)
    for (int y = 0; y < data.slots.Size().y; ++y)
      if (const SlotKind* kind = BlockDataFactory::SlotIDTypeHash().Find(data.slots[{x, y}]))
        board->CreateSlot({x, y}, kind->create());
  for (const SlotsBlockData& cell : data.blocks)
    for (const BlockKey& key : cell.blocks) board->SetBlock(cell.index, key.GetNewBlock());
}

void MaptoolManager::ReadSpawnPoints(const MapData& data) {
  const OrderedSet<std::string> total = generatorPanel->GetTotalList();
  for (const SlotDropInfo& spawner : data.generates) {
    MaptoolDropPoint* point = board->CreateDrop(spawner.pos);
    // A spawn point that the board does not create is skipped along with its presets.
    if (!point) continue;
    // Turns the allowed keys of the record into excluded ones, starting from a fresh copy for each
    // point. With rows A, B and C and a point that allows A and C, only B stays excluded. A key
    // that has no row is ignored, and a point that allows nothing excludes every row.
    OrderedSet<std::string> excluded = total;
    for (const BlockKey& key : spawner.blocks) excluded.erase(key.ToString());
    point->SetExcludeBlocks(std::move(excluded));
    point->SetPresetBlocks(spawner.presets);
  }
}

}  // namespace Pebblegrid::Maptool
