#pragma once

#include <optional>
#include <vector>

#include "Ferrow/data/player/UserRows.h"
#include "Ferrow/data/spec/SpecCollectRows.h"
#include "Platform/core/DateTime.h"

/// The rules of one cycle of the weekly cookie and balloon events: its steps, its claim and expiry bits, its age and
/// the state that the event buttons show. The cycles themselves are rows of the save record.
namespace CollectEventCycle {

enum class State { RewardAble = 0, Continue = 1, Closed = 2, Expired = 3 };

/// Bit 3 of `status`: the player has seen that the cycle ended.
inline constexpr int kExpiredConfirmedBit = 1 << 3;
inline constexpr int kAllRewardedBits = 0b111;

/// The creation time, a plain UTC reading. An empty text is first filled with now. As the text keeps the hour on
/// the 12-hour clock, a cycle made at 15:00 reads back as 03:00.
Platform::DateTime GetCreateTime(UserCollectEventDataBase& cycle);
/// Now in the form the cycles keep their creation time.
std::string CreationText(Platform::DateTime utc);

bool IsRewarded(const UserCollectEventDataBase& cycle, int step);
/// Marks a step claimed. Claiming it again changes nothing.
void SetRewarded(UserCollectEventDataBase& cycle, int step);
/// As above; a balloon cycle counts a completion once, when its last step is claimed.
void SetRewarded(UserBalloonCollectData& cycle, int step);
bool IsRewardAll(const UserCollectEventDataBase& cycle);
/// Marks the end as seen. Marking it again changes nothing.
void SetExpiredConfirmed(UserCollectEventDataBase& cycle);
bool IsExpiredConfirmed(const UserCollectEventDataBase& cycle);

std::vector<SpecCollection> Steps(const UserPumbleCookieData& cycle);
std::vector<SpecCollection> Steps(const UserBalloonCollectData& cycle);
/// The running event's row id, 0 when none runs.
int RunningEventId(const UserPumbleCookieData& cycle);
int RunningEventId(const UserBalloonCollectData& cycle);

/// Reached steps not yet claimed.
int GetRewardCount(const UserCollectEventDataBase& cycle, const std::vector<SpecCollection>& steps);
/// How far the cycle is between the step below and the next one, 0 to 1; 1 once every step is reached.
float GetProgressRate(const UserCollectEventDataBase& cycle, std::vector<SpecCollection> steps);
/// The end weekday of the cycle's event row; -1 without one.
int GetEndWeekday(const UserCollectEventDataBase& cycle);

/// The time since the cycle's creation, on the same clock that drops it.
Platform::TimeSpan Age(UserCollectEventDataBase& cycle);
/// When the cycle ends, on the Pacific clock: its row's coming end weekday at 23:59:59, or seven days after its
/// creation if that comes first; the zero date without a running row.
Platform::DateTime EndTime(UserCollectEventDataBase& cycle, const std::optional<SpecCollectionMiscEvent>& row);
bool IsOver(UserPumbleCookieData& cycle);
/// Over first of all when its Pacific week or year is behind the current one.
bool IsOver(UserBalloonCollectData& cycle);
/// Seven days old by the server clock.
bool IsExpired(UserCollectEventDataBase& cycle);
State GetState(UserPumbleCookieData& cycle);
State GetState(UserBalloonCollectData& cycle);

}  // namespace CollectEventCycle
