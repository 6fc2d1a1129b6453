#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

class InputControl;

/// Tunes the engine's speeds and delays in whole numbers, until the program ends. Nothing is saved.
class IngameAnimationControlPanel : public Component {
public:
  Kit::Widget Compose();

private:
  static std::vector<const char*> Captions();

  void OnEnable() override;
  void OnEndEdit(int row, int value);

  /// In the order of `Captions`.
  std::vector<Ref<InputControl>> inputControls;
};

}  // namespace Pebblegrid::Maptool
