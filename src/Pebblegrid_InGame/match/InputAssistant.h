#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Camera.h"

namespace Pebblegrid {

class SlotObject;

/// Follows the pointer over the board, and turns a drag into a swap and a short touch into a tap.
class InputAssistant : public Component {
public:
  /// Whether the board takes input; the game narrows it.
  virtual bool IsInputable() const;
  /// The cell under the pointer, or null.
  SlotObject* Raycast() const;

  static bool IsTouchDown();
  static bool IsTouching();

  /// The camera that shows the board.
  Ref<Camera> controlCam;
  /// The cell under the last press, even one that could not act. Boosters aim at it.
  Ref<SlotObject> lastTouchSlot;

  DESCRIBE(InputAssistant, controlCam)

private:
  void Update() override;
  void OnSlotPressDown(SlotObject* slot);
  Routine Touching();
  void OnDragCheck();
  void OnSlotDrag(SlotObject* slot);
  void TouchEnd();
  bool MayAct(const SlotObject& target) const;
  /// One step along the main axis of the drag.
  Vec2i GetTouchDirection() const;

  /// Where the gesture began; empty once it has swapped or may not act.
  Ref<SlotObject> currentSlot;
  /// In the world.
  Vec3 startTouchPosition{0};
  Vec3 endTouchPosition{0};
  Vec3 touchAmount{0};
};

}  // namespace Pebblegrid
