#pragma once

#include <vector>

#include "Ferrow/data/spec/SpecReward.h"
#include "Platform/core/Describe.h"

/// The look of a reward box: a plain one, or one full of coins.
DESCRIBED_ENUM(BoxType, Common = 0, Coin = 1)

/// One reward box of a draw and what it holds.
struct PinataData {
  std::vector<SpecReward> rewards;
  BoxType boxType = BoxType::Common;
};
