/*
 * Turns a saved cycle row and the spec tables into the state, progress and end time of a weekly
 * event. GetState draws on the steps, the claim bits in `status` and IsOver, which compares the
 * row's event id with the running one and its age with the seven-day length. The overloads for the
 * two row types pick the spec table and the order of the checks. Nothing is cached, but reading
 * the age can write to the row, because an empty creation time is filled in on the way.
 */
#include "Ferrow/events/CollectEventCycle.h"

#include <algorithm>

#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Platform/core/Clock.h"

namespace CollectEventCycle {

namespace {

using Platform::DateTime;
using Platform::TimeSpan;

/// On the 24-hour clock: a 12-hour hour without its AM or PM would put a run half a day out.
constexpr std::string_view kCreationFormat = "yyyy-MM-dd HH:mm:ss";
const TimeSpan kCycleLength = TimeSpan::FromDays(7);
/// A goal this far above the count is no real next step.
constexpr int kUnreachableGoalGap = 99999;

// May be null, so callers check it and fall back to no steps, id 0 or -1.
const SpecDataManager* Spec() { return SpecDataManager::Find(); }

// Rewards are checked before the end, so a cycle that is over stays RewardAble while a reached
// step is unclaimed.
State BaseState(UserPumbleCookieData& cycle, int rewardCount) {
  if (rewardCount > 0) return State::RewardAble;
  if (IsOver(cycle)) return State::Closed;
  return IsRewardAll(cycle) ? State::Closed : State::Continue;
}

// With no event running the id is 0, which differs from a cycle's nonzero id and so ends it. The
// age is read only when the ids match.
bool IsOverByRow(UserCollectEventDataBase& cycle, int runningId) {
  return runningId != cycle.collection_event_id || Age(cycle) >= kCycleLength;
}

}  // namespace

std::string CreationText(DateTime utc) { return utc.ToString(kCreationFormat); }

// Takes a mutable row because the first reading of an empty time stores it; later readings then
// measure from that same moment.
DateTime GetCreateTime(UserCollectEventDataBase& cycle) {
  if (cycle.created_datetime.empty()) cycle.created_datetime = CreationText(Platform::Clock::UtcNow());
  return DateTime::Parse(cycle.created_datetime).value_or(Platform::Clock::UtcNow());
}

bool IsRewarded(const UserCollectEventDataBase& cycle, int step) { return (cycle.status >> step & 1) != 0; }

// `step` counts from 0 and must stay below 3, since bit 3 holds the expiry confirmation.
void SetRewarded(UserCollectEventDataBase& cycle, int step) { cycle.status |= 1 << step; }

void SetRewarded(UserBalloonCollectData& cycle, int step) {
  const bool wasComplete = IsRewardAll(cycle);
  // The cast selects the base overload; without it this function would call itself endlessly.
  SetRewarded(static_cast<UserCollectEventDataBase&>(cycle), step);
  if (!wasComplete && IsRewardAll(cycle)) ++cycle.complete_count;
}

bool IsRewardAll(const UserCollectEventDataBase& cycle) {
  // The mask leaves the expiry bit out: 0b1111 still counts as all rewarded.
  return (cycle.status & kAllRewardedBits) == kAllRewardedBits;
}

void SetExpiredConfirmed(UserCollectEventDataBase& cycle) { cycle.status |= kExpiredConfirmedBit; }

bool IsExpiredConfirmed(const UserCollectEventDataBase& cycle) { return (cycle.status & kExpiredConfirmedBit) != 0; }

std::vector<SpecCollection> Steps(const UserPumbleCookieData&) {
  const SpecDataManager* spec = Spec();
  return spec ? spec->GetPumbleCookieCollectionSpecs() : std::vector<SpecCollection>{};
}

std::vector<SpecCollection> Steps(const UserBalloonCollectData& cycle) {
  const SpecDataManager* spec = Spec();
  return spec ? spec->GetBalloonCollectionSpecs(cycle.collect_balloon_id) : std::vector<SpecCollection>{};
}

int RunningEventId(const UserPumbleCookieData&) {
  const SpecDataManager* spec = Spec();
  const auto running = spec ? spec->GetCurrentRunningPumbleCookieEventSpec() : std::nullopt;
  return running ? running->id : 0;
}

int RunningEventId(const UserBalloonCollectData&) {
  const SpecDataManager* spec = Spec();
  const auto running = spec ? spec->GetCurrentRunningBalloonEventSpec() : std::nullopt;
  return running ? running->id : 0;
}

// A step's index in `steps` is also its claim bit, so the list must keep its spec order here.
int GetRewardCount(const UserCollectEventDataBase& cycle, const std::vector<SpecCollection>& steps) {
  int count = 0;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].goal_value <= cycle.mission_value && !IsRewarded(cycle, static_cast<int>(i))) ++count;
  return count;
}

// Sorts its own copy, leaving the caller's order alone. With goals 10, 30 and 60, a value of 15
// gives (15 - 10) / (30 - 10) = 0.25, and a value of 4 gives 4 / 10 = 0.4. An empty list gives 1.
float GetProgressRate(const UserCollectEventDataBase& cycle, std::vector<SpecCollection> steps) {
  std::ranges::stable_sort(steps, {}, &SpecCollection::goal_value);
  const int value = cycle.mission_value;
  std::optional<std::size_t> next;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int goal = steps[i].goal_value;
    if (goal <= value || goal - value >= kUnreachableGoalGap) continue;
    if (!next || goal < steps[*next].goal_value) next = i;
  }
  if (!next) return 1;
  const int goal = steps[*next].goal_value;
  if (*next == 0) return static_cast<float>(value) / static_cast<float>(goal);
  const int previous = steps[*next - 1].goal_value;
  return static_cast<float>(value - previous) / static_cast<float>(goal - previous);
}

int GetEndWeekday(const UserCollectEventDataBase& cycle) {
  const SpecDataManager* spec = Spec();
  if (!spec || !spec->specData.collection_misc) return -1;
  for (const SpecCollectionMiscEvent& row : *spec->specData.collection_misc)
    if (row.id == cycle.collection_event_id) return row.end_weekday;
  return -1;
}

namespace {

DateTime UtcNow() {
  DateTime now;
  if (!ServerTime::TryGetServerTime(now)) now = Platform::Clock::UtcNow();
  return now;
}

}  // namespace

// The creation time is written from UTC: measured against the Pacific clock, a run would outlive its own drop by the
// hours between the two, and its reached goals would vanish before it ever showed as over.
TimeSpan Age(UserCollectEventDataBase& cycle) { return UtcNow() - GetCreateTime(cycle); }

DateTime EndTime(UserCollectEventDataBase& cycle, const std::optional<SpecCollectionMiscEvent>& row) {
  if (!row) return DateTime();
  const DateTime byRow = MNTimer::DayOfWeekToDateTime(row->end_weekday, false);
  // Moved to Pacific time so that both ends are on one clock before the earlier is taken.
  const DateTime byAge = MNTimer::UTC_To_PST(GetCreateTime(cycle) + kCycleLength);
  return std::min(byRow, byAge);
}

bool IsOver(UserPumbleCookieData& cycle) { return IsOverByRow(cycle, RunningEventId(cycle)); }

bool IsOver(UserBalloonCollectData& cycle) {
  const auto [year, week] = MNTimer::GetCurrentYearWeek();
  // The year test below catches what this one misses at New Year: week 52 is not below week 1, but
  // its year is behind.
  if (cycle.week_number < week) return true;
  if (cycle.year < year) return true;
  return IsOverByRow(cycle, RunningEventId(cycle));
}

bool IsExpired(UserCollectEventDataBase& cycle) { return UtcNow() - GetCreateTime(cycle) >= kCycleLength; }

State GetState(UserPumbleCookieData& cycle) { return BaseState(cycle, GetRewardCount(cycle, Steps(cycle))); }

// Unlike the cookie cycle, the end outranks unclaimed rewards here: the cycle shows Expired until
// the end is confirmed, then Closed.
State GetState(UserBalloonCollectData& cycle) {
  if (IsRewardAll(cycle) || IsExpiredConfirmed(cycle)) return State::Closed;
  if (IsOver(cycle)) return State::Expired;
  return GetRewardCount(cycle, Steps(cycle)) == 0 ? State::Continue : State::RewardAble;
}

}  // namespace CollectEventCycle
