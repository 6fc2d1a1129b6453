#pragma once

#include "Platform/core/Describe.h"

namespace NotificationWrapper {

/// The kinds of local notification. The number stands in the kind's text terms ("Push_Local_type31_Title") and in the
/// data that a notification carries back when it opens the game.
enum class NotificationId {
  HeartFullCharged = 2,
  RegularWeekdayPush1 = 11,
  RegularWeekdayPush2 = 12,
  RegularWeekendPush1 = 13,
  RegularWeekendPush2 = 14,
  LuxuryLeague1 = 31,
  LuxuryLeague2 = 32,
  TalentShow1 = 41,
  TalentShow2 = 42,
  SeasonPass1 = 51,
  SeasonPass2 = 52,
  CollectEvent1 = 61,
  CollectEvent2 = 62,
};
DESCRIBE_ENUM(NotificationId, HeartFullCharged, RegularWeekdayPush1, RegularWeekdayPush2, RegularWeekendPush1,
              RegularWeekendPush2, LuxuryLeague1, LuxuryLeague2, TalentShow1, TalentShow2, SeasonPass1, SeasonPass2,
              CollectEvent1, CollectEvent2)

}  // namespace NotificationWrapper
