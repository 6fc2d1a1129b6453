#pragma once

#include "Platform/core/Describe.h"

/// The ranked contests. Design rows name them by member name.
enum class RankingEvent { TalentShow = 1, League = 2, WinStreak = 3 };
DESCRIBE_ENUM(RankingEvent, TalentShow, League, WinStreak)
