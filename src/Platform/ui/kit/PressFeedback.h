#pragma once

#include "Platform/ui/Selectable.h"

namespace Platform::Kit {

/// Squashes the face of the control on its node while that is pressed, and greys it while it is locked. The control's
/// own node keeps its size, so the area that takes the pointer does not shrink and code may scale it.
class PressFeedback : public Component {
public:
  Ref<Node> face;

private:
  void Awake() override;
  void OnDisable() override;
  void Show(Selectable::State state);

  bool isGrey = false;
};

}  // namespace Platform::Kit
