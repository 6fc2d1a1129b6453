#pragma once

#include "Pebblegrid_InGame/specials/BoosterType.h"
#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

/// The four boosters, free to use on the sample level: pick one, then a cell.
class SampleBoosterBar : public Component {
public:
  Kit::Widget Compose();

private:
  void OnClickBooster(Pebblegrid::BoosterType type);
  Routine Aim(Pebblegrid::BoosterType type);

  Ref<Node> prompt;
};
