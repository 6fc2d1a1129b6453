#pragma once

#include "Platform/ui/PointerHandlers.h"
#include "Platform/ui/UIComponent.h"

namespace Platform {

/// Moves its content behind a viewport by drag, fling and wheel, on real time. A `RectMask` on the viewport does the
/// clipping. Code may move or resize the content at any time, during a drag too.
///
/// A drag that begins across its direction goes to the drag handler above it, so lists can lie on the pages of a pager.
class ScrollView : public UIComponent, public DragHandler, public WheelHandler {
public:
  /// What happens at the content's ends.
  DESCRIBED_NESTED_ENUM(Movement, Elastic, Clamped, Unrestricted)

  /// 0 shows the left or the bottom end and 1 the right or the top; it goes beyond while the content is stretched.
  /// Content that fits is at 0, or at 1 while it is pulled towards that end.
  float NormalizedPosition(Axis axis) const;
  Vec2 NormalizedPosition() const;
  /// Brings the layout up to date first, and stops a fling.
  void SetNormalizedPosition(Axis axis, float position);
  /// How much of the content is in view, from 0 to 1.
  float VisibleShare(Axis axis) const;

  bool IsDragging() const { return isDragging; }
  void StopMovement() { velocity = {}; }
  RectTransform& Viewport() const { return viewport ? *viewport : GetRect(); }

  void OnDragPossible(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

  /// A child of the viewport. When it is the smaller of the two, its pivot says where it rests.
  Ref<RectTransform> content;
  /// This node's own rectangle when empty.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  /// About how many seconds stretched content takes to come back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// The share of a fling's speed that is left after a second.
  float decelerationRate = 0.135f;
  /// Canvas units for each notch.
  float wheelStep = 90;
  /// Of the content, in canvas units a second.
  Vec2 velocity{0};
  /// Raised with the normalised position, late in every frame in which it changed.
  Event<Vec2> onValueChanged;

  DESCRIBE(ScrollView, content, viewport, horizontal, vertical, movement, elasticity, inertia, decelerationRate,
           wheelStep)

private:
  /// How far the view is from the content's left or bottom end, and how far it can be.
  struct Travel {
    float at = 0;
    float range = 0;

    float Overshoot() const { return at - std::clamp(at, 0.f, range); }
  };

  void LateUpdate() override;
  void OnDisable() override;

  bool Scrolls(Axis axis) const { return axis == Axis::Horizontal ? horizontal : vertical; }
  Travel TravelAlong(Axis axis) const;
  void TravelTo(Axis axis, float at);
  void Pull(Axis axis, float distance);
  void Coast(Axis axis);
  void SpringBack(Axis axis, const Travel& travel);

  bool isDragging = false;
  /// How far the pointer has pulled in this frame.
  Vec2 pulled{0};
  /// Whom the present drag was passed to.
  Lease<Node> outerDragHandler;
  std::optional<Vec2> announcedPosition;
};

}  // namespace Platform
