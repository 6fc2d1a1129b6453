#pragma once

#include "Platform/core/Describe.h"

/// What the ad adapter reports when the manager polls it, once a frame.
DESCRIBED_ENUM(AdNetworkState, None = 0,
               /// A rewarded ad closed without its reward.
               Closed = 1,
               /// A rewarded ad that was to be shown could not be.
               Failed = 2,
               /// A rewarded ad closed with its reward.
               Rewarded = 3)
