#pragma once

#include "Platform/core/Describe.h"

/// The ranked contests. Design rows name them by member name.
DESCRIBED_ENUM(RankingEvent, TalentShow = 1, League = 2, WinStreak = 3)
