#pragma once

#include <array>

#include "Platform/Prelude.h"

namespace Pebblegrid {

/// The dynamic-difficulty settings that the editor gives a new level. The weights are named after match shapes.
struct DynamicBalanceDefault {
  int id = 1;
  int percent = 0;
  int AAAAA = 1;
  int AABAA = 1;
  int AAAA = 1;
  int AABA = 1;
  int ABAA = 1;
  int AAA = 1;

  DESCRIBE(DynamicBalanceDefault, id, percent, AAAAA, AABAA, AAAA, AABA, ABAA, AAA)
};

/// A level's dynamic-difficulty settings.
struct DynamicBalanceInfo {
  static constexpr size_t kWeightCount = 6;

  DynamicBalanceInfo() = default;
  explicit DynamicBalanceInfo(const DynamicBalanceDefault& defaults);

  /// Draws an index into `obsRate` by weight, from the board's stream; the last one when all weights are 0.
  int GetRandomObsIndex() const;

  /// Above 0 switches dynamic difficulty on.
  int rate = 20;
  /// In the order of the weights of `DynamicBalanceDefault`.
  std::array<float, kWeightCount> obsRate{15, 0, 45, 0, 0, 40};
  /// Whether the level's weights replace the editor's defaults.
  bool isOverride = false;
};

}  // namespace Pebblegrid
