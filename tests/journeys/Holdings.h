#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Platform/core/Clock.h"

/// What the player holds of the coins and of every kind that a reward list pays, taken before a claim, so that the
/// journey can check that the claim added exactly that list, once.
class Holdings {
public:
  explicit Holdings(const std::vector<SpecReward>& rewards) {
    kinds[ItemType::Coin] = PlayerDataManager::Coin();
    for (const SpecReward& reward : rewards) kinds[reward.Item()] = Count(reward.Item());
  }

  /// Whether the player now holds what was taken plus `rewards`; the unlimited kinds, which hold the second at
  /// which their time ends, are allowed two minutes of play since.
  testing::AssertionResult GainedExactly(const std::vector<SpecReward>& rewards) const {
    std::map<ItemType, std::int64_t> added;
    for (const SpecReward& reward : rewards) added[reward.Item()] += reward.reward_count;
    for (const auto& [kind, before] : kinds) {
      const std::int64_t now = Count(kind);
      const std::int64_t gain = added.contains(kind) ? added.at(kind) : 0;
      if (IsUnlimited(kind)) {
        const std::int64_t expected = std::max(before, Clock::UtcNow().ToUnixSeconds()) + gain;
        if (gain == 0 ? now == before : std::abs(now - expected) <= 120) continue;
      } else if (now == before + gain) {
        continue;
      }
      return testing::AssertionFailure() << "item " << static_cast<int>(kind) << ": held " << before << ", now " << now
                                         << ", the reward adds " << gain;
    }
    return testing::AssertionSuccess();
  }

private:
  static bool IsUnlimited(ItemType kind) {
    return kind >= ItemType::LifeUnlimitedSec && kind <= ItemType::PreBoosterRainbowUnlimitedSec;
  }
  static std::int64_t Count(ItemType kind) {
    if (kind == ItemType::Coin) return PlayerDataManager::Coin();
    return PlayerDataManager::GetItemCount(kind);
  }

  std::map<ItemType, std::int64_t> kinds;
};
