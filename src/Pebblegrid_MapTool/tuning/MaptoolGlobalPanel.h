#pragma once

#include "Pebblegrid_InGame/board/Global.h"
#include "Platform/ui/kit/Widget.h"

/// Tunes how pieces fall, in fractions too, until the program ends. Nothing is saved.
class MaptoolGlobalPanel : public Component {
public:
  Kit::Widget Compose();

private:
  void OnEnable() override;
  /// A text that is not a number changes nothing.
  void OnEndEdit(Pebblegrid::Global::Tunable* element, const std::string& value);

  Ref<TextField> minVelocity;
  Ref<TextField> Velocity;
  Ref<TextField> maxVelocity;
  Ref<TextField> dropDelay;
};
