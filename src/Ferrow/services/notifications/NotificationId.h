#pragma once

#include "Platform/core/Describe.h"

namespace NotificationWrapper {

/// The kinds of local notification. The number stands in the kind's text terms ("Push_Local_type31_Title") and in the
/// data that a notification carries back when it opens the game.
DESCRIBED_ENUM(NotificationId, HeartFullCharged = 2, RegularWeekdayPush1 = 11, RegularWeekdayPush2 = 12,
               RegularWeekendPush1 = 13, RegularWeekendPush2 = 14, LuxuryLeague1 = 31, LuxuryLeague2 = 32,
               TalentShow1 = 41, TalentShow2 = 42, SeasonPass1 = 51, SeasonPass2 = 52, CollectEvent1 = 61,
               CollectEvent2 = 62)

}  // namespace NotificationWrapper
