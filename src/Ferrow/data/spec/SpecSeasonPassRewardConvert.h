#pragma once

#include <vector>

#include "Ferrow/data/spec/SpecReward.h"

/// A reward group as one item to show: the item of a group of one row, or a reward box for a group of several.
struct SpecSeasonPassRewardConvert {
  /// Always 0: the group has no row of its own.
  int id = 0;
  /// An `ItemType` value; `RewardBox` for several rows.
  int reward_item = 0;
  std::vector<SpecReward> specReward;

  DESCRIBE(SpecSeasonPassRewardConvert, id, reward_item, specReward)
};
