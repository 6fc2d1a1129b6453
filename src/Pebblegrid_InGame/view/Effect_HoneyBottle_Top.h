#pragma once

#include "Pebblegrid_InGame/view/Effect.h"

namespace Pebblegrid {

/// A bottle's lid, which drifts a random way to the side as it pops off.
class Effect_HoneyBottle_Top : public Effect {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
};

}  // namespace Pebblegrid
