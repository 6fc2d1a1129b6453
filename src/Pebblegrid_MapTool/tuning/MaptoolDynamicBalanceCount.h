#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// Shows, during test play, what dynamic difficulty is doing.
class MaptoolDynamicBalanceCount : public Component {
public:
  Kit::Widget Compose();

private:
  void Update() override;

  Ref<Label> textCount;
};

}  // namespace Pebblegrid::Maptool
