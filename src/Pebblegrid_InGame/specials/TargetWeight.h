#pragma once

#include <span>

#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {

/// How much a piece or cell attracts homing effects. It may be negative.
struct TargetWeight {
  /// Extra weights that count only for an effect that asks for them. `Spread` marks where a floor should go.
  enum class Param { Spread };

  void Add(int value) { normalWeight += value; }
  void Add(Param param, int value) { weight[param] += value; }
  int Get(std::span<const Param> params = {}) const {
    int total = normalWeight;
    for (const Param param : params) total += GetSpecificWeight(param);
    return total;
  }
  int GetSpecificWeight(Param param) const { return weight.ValueOr(param); }
  void Clear() {
    normalWeight = 0;
    weight.clear();
  }

  int normalWeight = 0;
  OrderedMap<Param, int> weight;
};

}  // namespace Pebblegrid
