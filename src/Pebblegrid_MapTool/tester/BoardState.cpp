/*
 * Takes a snapshot of the board for choosing a move: the cells whose pieces count towards a goal,
 * and the specials that can be used. It does not follow later changes, so build a new one once the
 * board has moved.
 */
#include "Pebblegrid_MapTool/tester/BoardState.h"

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Platform/core/Time.h"

namespace Pebblegrid {

BoardState::BoardState() : specialBlocks(BoardManager::Instance().GetSpecialBlocks()) {
  // Must come before the scan, which reads the pieces' `targetWeight`.
  InGameManager::Instance().targetAssistant->InitializeWithFrame(Time::Frame());
  const auto countsForGoal = [](const BlockObject& piece) { return piece.targetWeight.normalWeight > 0; };
  for (const SlotObject* cell : BoardManager::Instance().slotList)
    if (const BlockObject* piece = cell->Blocks.Find(countsForGoal)) weightfulData[cell->index] = piece->info;
  // Specials without a cell, or in one that cannot be searched, are dropped.
  std::erase_if(specialBlocks,
                [](const BlockObject* special) { return !special->slot || !special->slot->IsSearchable(); });
}

int BoardState::CountGoalCells(Vec2i pos, const std::function<bool(int, int)>& isReached) const {
  return static_cast<int>(std::ranges::count_if(weightfulData, [&](const auto& goal) {
    // Distances lose their sign: from (3, 3), a goal at (1, 4) is tested as (2, 1).
    const Vec2i distance = glm::abs(goal.first - pos);
    return isReached(distance.x, distance.y);
  }));
}

}  // namespace Pebblegrid
