#pragma once

#include "Platform/ui/Selectable.h"

namespace Platform::Kit {

/// Squashes the face of the control on its node while that is pressed, and greys it while it is locked. The control's
/// own node keeps its size, so the area that takes the pointer does not shrink and code may scale it.
class PressFeedback : public Component {
public:
  Ref<Node> face;
  /// Off when another component on the node moves the face, such as the game's own press and bounce; the face is
  /// still greyed while the control is locked.
  bool squashes = true;

private:
  void Awake() override;
  void OnDisable() override;
  void Show(Selectable::State state);

  bool isGrey = false;
};

}  // namespace Platform::Kit
