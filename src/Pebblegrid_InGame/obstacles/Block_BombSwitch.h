#pragma once

#include "Pebblegrid_InGame/obstacles/QuarteredObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A panel of four coloured buttons. A hit presses all of its colour, and the last one sets off a blast.
class Block_BombSwitch : public QuarteredObstacle {
public:
  Block_BombSwitch();

  Routine Crush(CrushInfo info) override;

private:
  std::string BrokenSpriteName(BlockColor color) const override { return ColorLetter(color) + "-Down"; }
  void GoOff(CrushInfo info);
};

}  // namespace Pebblegrid
