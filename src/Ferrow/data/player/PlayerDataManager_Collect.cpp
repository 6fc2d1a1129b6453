/*
 * Keeps the cookie and balloon event cycles, two lists of shared rows in the live user record.
 * Asking for the current cycle is not a plain read: it drops rows whose event is gone or switched
 * off, looks for a cycle waiting to be settled, then for one that can go on, and otherwise appends
 * a new one if an event is running. The returned cycle is the object the list holds, so progress
 * written through the update methods lands in the record.
 */
#include <algorithm>

#include "Ferrow/data/player/LiveUserData.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Ferrow/events/MNTimer.h"
#include "Platform/core/Clock.h"
#include "Platform/storage/Preferences.h"

namespace {

using CycleState = CollectEventCycle::State;

/// The balloon button shows its "new" look while this is set; the balloon popup deletes it.
constexpr std::string_view kBalloonNewKey = "Balloon_Collect_Event_New";
/// A cookie cycle younger than this goes on; an older one is left to expire beside a new one.
const Platform::TimeSpan kCookieCycleReuse = Platform::TimeSpan::FromDays(6);
/// Balloon cycles completed in a row from which the harder set is used.
constexpr int kSecondSetFromCompletions = 3;

/// Whether the cycle's event row is still in the table and switched on.
bool HasActiveRow(const UserCollectEventDataBase& cycle) {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec || !spec->specData.collection_misc) return false;
  for (const SpecCollectionMiscEvent& row : *spec->specData.collection_misc)
    if (row.id == cycle.collection_event_id) return row.is_active != 0;
  return false;
}

// Null entries go too, so the loops that run after this dereference entries unchecked.
template <class Cycle>
void RemoveInactive(std::vector<std::shared_ptr<Cycle>>& list) {
  std::erase_if(list, [](const std::shared_ptr<Cycle>& cycle) { return !cycle || !HasActiveRow(*cycle); });
}

// Sets only the fields both kinds of cycle share; each getter fills in its own before the cycle
// joins the list.
template <class Cycle>
void StampNew(Cycle& cycle, int eventId) {
  cycle.collection_event_id = eventId;
  cycle.mission_value = 0;
  cycle.status = 0;
  cycle.clear_gid = PlayerDataManager::Level();
  cycle.clear_episode_id = PlayerDataManager::CurrentEpisode();
  cycle.created_datetime = CollectEventCycle::CreationText(Platform::Clock::UtcNow());
}

// The count replaces the stored value, so callers pass the total: 5 and then 7 leaves 7.
void UpdateCycle(int count, UserCollectEventDataBase& data) {
  data.mission_value = count;
  data.clear_episode_id = PlayerDataManager::CurrentEpisode();
  data.clear_gid = PlayerDataManager::Level();
}

}  // namespace

std::shared_ptr<UserPumbleCookieData> PlayerDataManager::GetCurrentPumbleCookieData() {
  auto& list = LiveUserData().user_pumbles_collect_list;
  RemoveInactive(list);
  // A run ends and is dropped at the same age; one with a reached goal stays until the player has claimed it.
  std::erase_if(list, [](const auto& cycle) {
    return CollectEventCycle::IsExpired(*cycle) &&
           CollectEventCycle::GetRewardCount(*cycle, CollectEventCycle::Steps(*cycle)) == 0;
  });
  // Comes before the look for a running event, so a claimable cycle is returned even when no event
  // is running.
  for (const auto& cycle : list)
    if (CollectEventCycle::GetState(*cycle) == CycleState::RewardAble) return cycle;

  const SpecDataManager* spec = SpecDataManager::Find();
  const std::optional<SpecCollectionMiscEvent> running =
      spec ? spec->GetCurrentRunningPumbleCookieEventSpec() : std::nullopt;
  if (!running) return nullptr;
  // The cycle must belong to the running event: one five days old is reused, one seven days old is
  // passed over.
  for (const auto& cycle : list)
    if (cycle->collection_event_id == running->id && CollectEventCycle::Age(*cycle) <= kCookieCycleReuse) return cycle;

  auto cycle = std::make_shared<UserPumbleCookieData>();
  StampNew(*cycle, running->id);
  cycle->collection_group_id = running->collection_group_id;
  cycle->collection_mission_id = 3;
  list.push_back(cycle);
  return cycle;
}

void PlayerDataManager::UpdatePumbleCookieData(int count, UserPumbleCookieData& data) { UpdateCycle(count, data); }

std::shared_ptr<UserBalloonCollectData> PlayerDataManager::GetCurrentUserBalloonCollectData() {
  auto& list = LiveUserData().user_balloon_collect_list;
  RemoveInactive(list);
  // An expired cycle is handed out as well, and while one is in that state no new cycle is made.
  for (const auto& cycle : list) {
    const CycleState cycleState = CollectEventCycle::GetState(*cycle);
    if (cycleState == CycleState::RewardAble || cycleState == CycleState::Expired) return cycle;
  }

  const SpecDataManager* spec = SpecDataManager::Find();
  const std::optional<SpecCollectionMiscEvent> running =
      spec ? spec->GetCurrentRunningBalloonEventSpec() : std::nullopt;
  if (!running) return nullptr;
  // The event id is not compared here, unlike for cookies: a cycle that is not over goes on even
  // under another running row.
  for (const auto& cycle : list)
    if (!CollectEventCycle::IsOver(*cycle)) return cycle;

  int set = 1;
  int completeCount = 0;
  if (!list.empty()) {
    // New cycles are appended, so the back is the latest; its count is copied out before the erase
    // below, which may destroy the row. If it passes IsRewardAll with a count of 3, the new cycle
    // gets set 2 and keeps the 3; with 2 it gets set 1; if it does not pass, the count restarts at
    // 0.
    const UserBalloonCollectData& last = *list.back();
    if (CollectEventCycle::IsRewardAll(last)) {
      completeCount = last.complete_count;
      if (completeCount >= kSecondSetFromCompletions) set = 2;
    }
    std::erase_if(list, [](const auto& cycle) { return CollectEventCycle::IsExpiredConfirmed(*cycle); });
  }

  auto cycle = std::make_shared<UserBalloonCollectData>();
  StampNew(*cycle, running->id);
  cycle->collect_balloon_id = set;
  std::tie(cycle->year, cycle->week_number) = MNTimer::GetCurrentYearWeek();
  cycle->complete_count = completeCount;
  list.push_back(cycle);
  // Set only on creation, so fetching a running cycle again does not bring the "new" look back.
  Platform::Preferences::SetInt(kBalloonNewKey, 1);
  return cycle;
}

void PlayerDataManager::UpdateBalloonCollectData(int count, UserBalloonCollectData& data) { UpdateCycle(count, data); }

// Stores copies, so later changes to the caller's rows do not reach the record. The argument must
// not be the live list itself, since that is cleared before the loop reads it.
void PlayerDataManager::SetPumbleCookieData(const std::vector<std::shared_ptr<UserPumbleCookieData>>& list) {
  auto& saved = LiveUserData().user_pumbles_collect_list;
  saved.clear();
  for (const auto& cycle : list)
    if (cycle) saved.push_back(std::make_shared<UserPumbleCookieData>(*cycle));
}

void PlayerDataManager::SetBalloonCollectData(const std::vector<std::shared_ptr<UserBalloonCollectData>>& list) {
  auto& saved = LiveUserData().user_balloon_collect_list;
  saved.clear();
  for (const auto& cycle : list)
    if (cycle) saved.push_back(std::make_shared<UserBalloonCollectData>(*cycle));
}

std::vector<std::shared_ptr<UserPumbleCookieData>>& PlayerDataManager::GetAllPumbleCookieData() {
  return LiveUserData().user_pumbles_collect_list;
}

std::vector<std::shared_ptr<UserBalloonCollectData>>& PlayerDataManager::GetAllUserBalloonCollectData() {
  return LiveUserData().user_balloon_collect_list;
}

void PlayerDataManager::ClearPumbleCookieData() { LiveUserData().user_pumbles_collect_list.clear(); }

void PlayerDataManager::ClearAllUserBalloonCollectData() { LiveUserData().user_balloon_collect_list.clear(); }
