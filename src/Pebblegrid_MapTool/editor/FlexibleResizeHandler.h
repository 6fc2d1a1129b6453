#pragma once

#include "Pebblegrid_MapTool/editor/EventTrigger.h"
#include "Platform/ui/RectTransform.h"

namespace Pebblegrid::Maptool {

/// The side or corner of its target that a handle sits on.
enum class HandlerType { TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft, Top };

/// A grip that resizes a panel by dragging, while the opposite sides stay where they are. No layout may place the
/// panel.
class FlexibleResizeHandler : public Component {
public:
  void OnDrag(const PointerEvent& data);

  HandlerType Type = HandlerType::TopRight;
  Ref<RectTransform> Target;
  Vec2 MinimumDimmensions{50};
  Vec2 MaximumDimmensions{800};

private:
  void Start() override;

  Ref<EventTrigger> _eventTrigger;
};

}  // namespace Pebblegrid::Maptool
