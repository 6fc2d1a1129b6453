#pragma once

#include <algorithm>
#include <cstddef>

#include "Platform/core/Describe.h"

/// How much a player has bought, from those who never paid to the biggest spenders. Design rows and options address
/// the tiers by number.
DESCRIBED_ENUM(PurchaseUserTier, NonPU = 0, ChurnPU = 1, Newbie = 2, Rookie = 3, VIP = 4, VVIP = 5, MAX = 6)

/// The tiers that design rows address, `NonPU` to `VVIP`.
inline constexpr std::size_t kPurchaseUserTierCount = 6;

/// A tier the server sent, brought into `NonPU`..`VVIP`: the shop's caches hold one slot per tier.
inline int ClampPurchaseUserTier(int tier) { return std::clamp(tier, 0, static_cast<int>(kPurchaseUserTierCount) - 1); }
