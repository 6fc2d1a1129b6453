#include "Pebblegrid_MapTool/editor/FlexibleResizeHandler.h"

#include <stdexcept>

#include "Pebblegrid_MapTool/editor/UIUtils.h"

namespace Pebblegrid::Maptool {
namespace {

/// Which way the handle faces: 1 for the right or the top, -1 for the left or the bottom, 0 for neither.
Vec2 Outwards(HandlerType type) {
  switch (type) {
    case HandlerType::TopRight: return {1, 1};
    case HandlerType::Right: return {1, 0};
    case HandlerType::BottomRight: return {1, -1};
    case HandlerType::Bottom: return {0, -1};
    case HandlerType::BottomLeft: return {-1, -1};
    case HandlerType::Left: return {-1, 0};
    case HandlerType::TopLeft: return {-1, 1};
    case HandlerType::Top: return {0, 1};
  }
  throw std::out_of_range("not a side or corner");
}

}  // namespace

void FlexibleResizeHandler::Start() {
  _eventTrigger = GetNode().GetOrAdd<EventTrigger>();
  FlexibleExtensions::AddEventTrigger(*_eventTrigger, Guarded(this, [this](const PointerEvent& data) { OnDrag(data); }),
                                      EventTriggerType::Drag);
}

void FlexibleResizeHandler::OnDrag(const PointerEvent& data) {
  const Vec2 outwards = Outwards(Type);
  const Vec2 drag = Target->ScreenToLocalPoint(data.position) - Target->ScreenToLocalPoint(data.position - data.delta);
  // With the pivot on the sides that stay, a new size moves only the others.
  UIUtils::SetPivot(Target, Anchor::kCenter - outwards / 2.f);
  const Vec2 size = glm::clamp(Target->Size() + drag * outwards, MinimumDimmensions, MaximumDimmensions);
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
    if (Along(outwards, axis) != 0) Target->SetSize(axis, Along(size, axis));
}

}  // namespace Pebblegrid::Maptool
