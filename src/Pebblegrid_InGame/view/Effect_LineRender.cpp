/*
 * Turns a hinted match into the points of a line around its cells. `Initialize` empties the line,
 * and the routine waits out the creation delay before `DrawOutline` collects the cells' corners
 * and walks them into a path. The effect ends by time or at a `DeSpawn` event, whichever comes
 * first. Disabling it cancels the subscription and drops the hint, so each use needs its hint set
 * anew.
 */
#include "Pebblegrid_InGame/view/Effect_LineRender.h"

#include "Pebblegrid_InGame/assist/Hint.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/Time.h"
#include "Platform/render/LineRenderer.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kOutlineDepth = -50;
// The first direction that has a point wins, so the order steers the walk down the left side,
// right along the bottom, up the right side and back left along the top.
constexpr std::array kTraceOrder{Direction::Left, Direction::Down, Direction::Right, Direction::Up};
constexpr std::array kCorners{Direction::UpLeft, Direction::UpRight, Direction::DownLeft, Direction::DownRight};

}  // namespace

REGISTER_COMPONENT(Effect_LineRender);

void Effect_LineRender::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                   const std::string& spreadBlockKeyID) {
  // `DrawOutline` only appends, so points of an earlier use would stay in the line.
  line->points.clear();
  Effect::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

Routine Effect_LineRender::ActivateCoroutine() {
  if (createDelay > 0) co_await Seconds(createDelay);
  // Waited even without a delay, which leaves the creator time to set `hint` after `Initialize`.
  co_await NextFrame();
  if (hint) DrawOutline();
  // Ends when one more frame would pass `despawndelay`: with a delay of 1 and frames of 0.25 it
  // waits four frames.
  for (float shown = 0; shown <= despawndelay - Time::Delta(); shown += Time::Delta()) co_await NextFrame();
  OnDespawn();
}

void Effect_LineRender::OnEnable() {
  if (InGameManager* game = InGameManager::Find())
    despawnListener = game->AddEvent(EventType::DeSpawn, Lease(this), [this](const EventInfo&) { OnDespawn(); });
}

void Effect_LineRender::OnDisable() {
  despawnListener.Cancel();
  hint = nullptr;
}

void Effect_LineRender::DrawOutline() {
  std::vector<const SlotObject*> cells;
  OrderedSet<Vec2i> positions;
  for (const Ref<SlotObject>& cell : hint->match->targetSlots) {
    // The moved piece counts where it will land, not where it stands now.
    cells.push_back(cell == hint->fromSlot ? hint->toSlot : cell);
    positions.insert(cells.back()->index);
  }

  // Neighbouring cells share corners. Rounded to whole units these become equal, and the set keeps
  // one of each.
  OrderedSet<Vec2i> corners;
  for (const SlotObject* cell : cells)
    for (const Vec2& corner : GetSlotCorner(*cell, positions))
      corners.insert({RoundToInt(corner.x), RoundToInt(corner.y)});
  for (const Vec2i& corner : GetCornerByRightHandMethod(std::move(corners)))
    line->points.emplace_back(corner, kOutlineDepth);
}

std::vector<Vec2> Effect_LineRender::GetSlotCorner(const SlotObject& cell, const OrderedSet<Vec2i>& positions) {
  std::vector<Vec2> corners;
  for (const Direction direction : kCorners) {
    const Vec2i step = Directions::DirectionToVector2Int(direction);
    // A corner is dropped only if the diagonal cell and both side cells are in the match. A block
    // of 2 by 2 loses its middle point and keeps 8 of 9, while an L of three cells keeps its inner
    // corner.
    const bool isEnclosed = positions.contains(cell.index + step) &&
                            positions.contains(cell.index + Vec2i(step.x, 0)) &&
                            positions.contains(cell.index + Vec2i(0, step.y));
    if (!isEnclosed) corners.push_back(Vec2(cell.GetNode().Position()) + Vec2(step * Global::SlotOffset) / 2.f);
  }
  return corners;
}

std::vector<Vec2i> Effect_LineRender::GetCornerByRightHandMethod(OrderedSet<Vec2i> points) {
  std::vector<Vec2i> outline;
  if (points.empty()) return outline;
  // The highest y comes first, then the lowest x: (0, 2) goes before (1, 2) and (0, 1).
  std::optional<Vec2i> current = std::ranges::min(points, {}, [](Vec2i point) { return std::pair(-point.y, point.x); });
  while (current) {
    // Emptying `current` ends the loop unless a neighbour is found below, and erasing each visited
    // point keeps the walk from turning back.
    outline.push_back(*std::exchange(current, std::nullopt));
    points.erase(outline.back());
    for (const Direction direction : kTraceOrder) {
      const Vec2i next = outline.back() + Directions::DirectionToVector2Int(direction) * Global::SlotOffset;
      if (!current && points.contains(next)) current = next;
    }
  }
  return outline;
}

}  // namespace Pebblegrid
