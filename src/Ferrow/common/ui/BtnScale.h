#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/PointerHandlers.h"

namespace Platform {
class Button;
}

/// The press and bounce of a button, with its click sound and haptic tap: it sinks while pressed and bounces when let
/// go. On a button of the kit it moves the kit's face in place of the kit's own squash, so a button has one feedback.
class BtnScale : public Component, public PressHandler, public ClickHandler {
public:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  /// Up, down and back to rest; a new bounce replaces one that runs.
  void BoundingScale();

  /// The object to scale instead of the button itself.
  Ref<Node> scaleObj;
  bool aniScale = true;
  bool isSound = true;
  /// Added to or taken from each axis of the rest scale.
  float btnDownScale = 0.1f;
  float btnBounceUpScale = 0.15f;
  float btnBounceDownScale = 0.1f;

private:
  void Awake() override;
  bool IsLocked() const;

  Ref<Button> btn;
  Ref<Node> tsBtn;
  Vec3 vecScale{1};
  bool touchDown = false;
};
