/*
 * Decides whether a swap or tap is the one that a tutorial step asks for, and writes the step out
 * as one line of text.
 */
#include "Pebblegrid_InGame/level/TutorialInfo.h"

#include "Platform/core/Text.h"

namespace Pebblegrid {
namespace {

std::string CellText(Vec2i pos) { return fmt::format("{},{}", pos.x, pos.y); }

}  // namespace

bool TutorialInfo::IsMoveable(Vec2i origin, Vec2i next) const {
  // One end must be the start cell; the other then gives the direction.
  if (origin != startSlot && next != startSlot) return false;
  // The swap may be dragged from either end.
  const Vec2i step = (origin == startSlot ? next : origin) - startSlot;
  // With the start at 2,3 and the other end at 2,4 the step is 0,1, which is U. Only one axis is
  // compared, so the cells must already be neighbours.
  switch (type) {
    case MoveType::U: return step.y == 1;
    case MoveType::D: return step.y == -1;
    case MoveType::L: return step.x == -1;
    case MoveType::R: return step.x == 1;
    case MoveType::X: return true;
    case MoveType::N:
    case MoveType::B: return origin == next;
  }
  return false;
}

std::string TutorialInfo::ToString() const {
  std::vector<std::string> cells;
  for (const Vec2i& pos : touchableSlots) cells.push_back(CellText(pos));
  return fmt::format("{}-{}-{}-{}-{}", Text::Join(cells, ":"), CellText(startSlot), EnumName(type), text,
                     Text::Number(yAnchor));
}

}  // namespace Pebblegrid
