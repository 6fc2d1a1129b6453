/*
 * Crushes the cells within reach on the pivot's row and column in one step. They share one
 * CrushInfo and so one crush id, either its own or the one given as parameter. The cells come from
 * a scan of the whole slot list, so positions off the board need no check.
 */
#include "Pebblegrid_InGame/specials/CardinalBreaker.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/specials/Block_2x2.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(CardinalBreaker);

void CardinalBreaker::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                 const std::string& spreadBlockKeyID) {
  // Text that is no number gives 0, which leaves the id of the new CrushInfo in place.
  crushId = Text::ParseInt(parameter).value_or(0);
  Activate::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

Routine CardinalBreaker::ActivateCoroutine() {
  if (!OpenAtOnce()) co_await WaitCreateDelay();
  CrushInfo info{.block = std::make_shared<Block_2x2>(), .spreadBlock = slot->AnySpreadBlock(), .specialCrush = true};
  if (crushId != 0) info.id = crushId;
  for (SlotObject* cell : GetSlots()) {
    ExpectCrush(*cell);
    cell->info->OnCrush(info);
  }
  co_await Seconds(despawnDelay);
  OnDespawn();
}

std::vector<SlotObject*> CardinalBreaker::GetSlots() const {
  std::vector<SlotObject*> cells;
  for (SlotObject* cell : BoardManager::Instance().slotList)
    if (IsXLine(*cell) || IsYLine(*cell)) cells.push_back(cell);
  return cells;
}

bool CardinalBreaker::IsXLine(const SlotObject& cell) const {
  return cell.index.y == slot->index.y && std::abs(cell.index.x - slot->index.x) <= power;
}

bool CardinalBreaker::IsYLine(const SlotObject& cell) const {
  return cell.index.x == slot->index.x && std::abs(cell.index.y - slot->index.y) <= power;
}

}  // namespace Pebblegrid
