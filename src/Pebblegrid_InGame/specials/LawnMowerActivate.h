#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/board/Direction.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// The run of a lawn mower from its cell to the edge of the board. The cells ahead of it are locked until it reaches
/// them. Its parameter is a direction's initial and a colour, as in "L-R".
class LawnMowerActivate : public Activate {
public:
  /// It despawns this long after it sets off, and a cell that it has not reached by then is released and spared.
  static constexpr float kLifeSeconds = 2;

  /// Throws a `FormatError` for a colour that does not exist.
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  Routine ActivateCoroutine() override;
  /// Paints the mower and turns it; it is drawn facing up.
  void SetShape(BlockColor paint, Direction facing);

  Direction direction = Direction::Up;
  BlockColor color = BlockColor::R;
  int power = 1;
  /// Seconds from one cell to the next.
  float effectDelay = 0;
  /// Seconds after setting off at which the crushed pieces give up their cells.
  float despawnDelay = 0;
  /// Has the state "Crush".
  Ref<Animator> animator;

  DESCRIBE_DERIVED(LawnMowerActivate, Activate, direction, power, effectDelay, despawnDelay, animator)

private:
  void Mow();
  Routine CrushAfterEffDelay(Ref<SlotObject> cell, CrushInfo info);
};

}  // namespace Pebblegrid
