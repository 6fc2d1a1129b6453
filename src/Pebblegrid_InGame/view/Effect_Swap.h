#pragma once

#include "Pebblegrid_InGame/view/Effect.h"

namespace Pebblegrid {

/// The arrow of a swap, drawn pointing right. Its parameter is the number of the `Direction` that it points in.
class Effect_Swap : public Effect {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  void ChangeRotation(int dir);
};

}  // namespace Pebblegrid
