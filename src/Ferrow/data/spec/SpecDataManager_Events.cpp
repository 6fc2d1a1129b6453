// The look-ups of the live events: ranking rewards, the collecting events, attendance and the photo albums.

#include <algorithm>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/spec/SpecTableSearch.h"
#include "Ferrow/events/MNTimer.h"
#include "Platform/core/Text.h"

using namespace SpecTableSearch;

namespace {

constexpr int kCookieEventGroup = 3;
constexpr int kBalloonEventGroup = 6;
/// A goal from this on marks a step that is never reached.
constexpr int kUnreachableGoal = 99999;
constexpr int kFirstBalloonStepId = 100001;

/// Today on the event calendar, Monday 1 to Sunday 7.
int SpecWeekday() {
  const DayOfWeek day = MNTimer::CurrentTimePST().Weekday();
  return day == DayOfWeek::Sunday ? 7 : static_cast<int>(day);
}

/// A weekday window that may run over the end of the week: from Friday 5 to Tuesday 2 holds 5, 6, 7, 1 and 2.
bool IsInWeekdayWindow(int start, int end, int today) {
  return start <= end ? start <= today && today <= end : today >= start || today <= end;
}

/// The gains of "reward_value_info", such as "[1,2,3]": the brackets dropped, the rest read as integers. An entry
/// that does not read counts as 0.
std::vector<int> Gains(const SpecText& info) {
  std::vector<int> gains;
  if (!info || info->size() < 2) return gains;
  for (const std::string& entry : Text::Split(std::string_view(*info).substr(1, info->size() - 2), ','))
    gains.push_back(Text::ParseInt(entry).value_or(0));
  return gains;
}

std::optional<SpecCollectionMiscEvent> RunningMiscEvent(const ResGetSpecAllData::Table<SpecCollectionMiscEvent>& table,
                                                        int group) {
  const int today = SpecWeekday();
  return First(table, [&](const SpecCollectionMiscEvent& row) {
    return row.collection_group_id == group && row.is_active == 1 &&
           IsInWeekdayWindow(row.start_weekday, row.end_weekday, today);
  });
}

/// The step with the lowest goal above what the player has, below the unreachable mark; the first of equal goals.
[[maybe_unused]] std::optional<SpecCollection> NextHurdle(const std::vector<SpecCollection>& steps, int missionValue) {
  const SpecCollection* next = nullptr;
  for (const SpecCollection& step : steps)
    if (step.goal_value > missionValue && step.goal_value < kUnreachableGoal &&
        (!next || step.goal_value < next->goal_value))
      next = &step;
  if (!next) return std::nullopt;
  return *next;
}

}  // namespace

// Ranking rewards

std::vector<SpecRankingEventReward> SpecDataManager::GetRankingEventRewardList(RankingEvent type) const {
  const std::string_view name = EnumName(type);
  return All(specData.ranking_event_reward, [&](const SpecRankingEventReward& row) { return row.event_type == name; });
}

std::vector<SpecRankingEventReward> SpecDataManager::GetRankingEventRewardList(RankingEvent type, int year,
                                                                               int week) const {
  std::vector<SpecRankingEventReward> rows = GetRankingEventRewardList(type);
  for (SpecRankingEventReward& row : rows) row.reward_group_id = row.GetRewardGroupId(year, week);
  return rows;
}

std::vector<SpecReward> SpecDataManager::GetRankingEventReward(RankingEvent type, int rank) const {
  const std::string_view name = EnumName(type);
  const std::optional<SpecRankingEventReward> row =
      First(specData.ranking_event_reward,
            [&](const SpecRankingEventReward& r) { return r.event_type == name && r.ranking == rank; });
  return row ? GetRewardDataList(row->reward_group_id) : std::vector<SpecReward>();
}

std::vector<SpecReward> SpecDataManager::GetRankingEventReward(RankingEvent type, int rank, int year, int week) const {
  const std::string_view name = EnumName(type);
  const std::optional<SpecRankingEventReward> row =
      First(specData.ranking_event_reward,
            [&](const SpecRankingEventReward& r) { return r.event_type == name && r.ranking == rank; });
  return row ? GetRewardDataList(row->GetRewardGroupId(year, week)) : std::vector<SpecReward>();
}

// The block-collect event

std::optional<SpecCollectionEvent> SpecDataManager::GetCurrentCollectEvent() const {
  const int today = SpecWeekday();
  // The table's own rows are tried, so that what they work out once stays with them.
  std::vector<const SpecCollectionEvent*> rows;
  for (const SpecCollectionEvent& row : Rows(specData.collection_event)) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->priority < b->priority; });
  for (const SpecCollectionEvent* row : rows)
    if (row->is_on != 0 && row->IsValidVersion() && row->IsValidPeriod() && row->start_weekday <= today &&
        today <= row->end_weekday)
      return *row;
  return std::nullopt;
}

std::string SpecDataManager::GetCollectMission() const {
  const std::optional<SpecCollectionEvent> event = GetCurrentCollectEvent();
  if (!event) return {};
  const std::optional<SpecCollection> first =
      First(specData.collection, [&](const SpecCollection& row) { return row.group_id == event->collection_group_id; });
  return first ? first->mission_item.value_or("") : std::string();
}

std::vector<SpecCollection> SpecDataManager::GetCollection() const {
  const std::string piece = GetCollectMission();
  // With no event, or none of its steps, there is no piece to collect.
  if (piece.empty()) return {};
  return All(specData.collection, [&](const SpecCollection& row) { return row.mission_item == piece; });
}

std::vector<SpecCollectData> SpecDataManager::GetCollectDataList() const {
  std::vector<SpecCollectData> steps;
  for (const SpecCollection& step : GetCollection()) {
    SpecCollectData& data =
        steps.emplace_back(SpecCollectData{.id = static_cast<int>(steps.size()) + 1, .max_value = step.goal_value});
    const std::vector<SpecReward> rewards = GetRewardDataList(step.reward_group_id);
    if (rewards.size() > 1) {
      data.reward_item = static_cast<int>(ItemType::RewardBox);
      data.reward_count = step.reward_group_id;
    } else if (rewards.size() == 1) {
      data.reward_item = rewards.front().item_id;
      data.reward_count = rewards.front().reward_count;
    }
  }
  return steps;
}

// The cookie and balloon events

std::optional<SpecCollectionMiscEvent> SpecDataManager::GetCurrentRunningPumbleCookieEventSpec() const {
  return RunningMiscEvent(specData.collection_misc, kCookieEventGroup);
}

std::vector<SpecCollection> SpecDataManager::GetPumbleCookieCollectionSpecs() const {
  return All(specData.collection, [](const SpecCollection& row) { return row.group_id == kCookieEventGroup; });
}

std::optional<SpecCollection> SpecDataManager::GetPumbleCookieCurrentHurdle() const {
  // PENDING(data): NextHurdle(GetPumbleCookieCollectionSpecs(), mission_value) of
  // PlayerDataManager::GetCurrentPumbleCookieData; until the save record is here the player has no cookie record.
  return std::nullopt;
}

int SpecDataManager::GetPumbleCookieDifficultGainCount(int difficulty) const {
  const std::optional<SpecCollectionMiscEvent> event = GetCurrentRunningPumbleCookieEventSpec();
  if (!event) return 0;
  const std::vector<int> gains = Gains(event->reward_value_info);
  return difficulty >= 0 && difficulty < static_cast<int>(gains.size()) ? gains[difficulty] : 0;
}

std::optional<SpecCollectionMiscEvent> SpecDataManager::GetCurrentRunningBalloonEventSpec() const {
  return RunningMiscEvent(specData.collection_misc, kBalloonEventGroup);
}

std::vector<SpecCollection> SpecDataManager::GetBalloonCollectionSpecs(int currentBalloonId) const {
  const std::optional<SpecCollectionBalloonEventSet> set =
      First(specData.collection_balloon_set,
            [&](const SpecCollectionBalloonEventSet& row) { return row.id == currentBalloonId; });
  if (!set) return {};
  const auto step = [](int index, int goal, int rewardGroup) {
    return SpecCollection{.id = kFirstBalloonStepId + index, .goal_value = goal, .reward_group_id = rewardGroup};
  };
  return {step(0, set->goal_count_1, set->reward_group_id_1), step(1, set->goal_count_2, set->reward_group_id_2),
          step(2, set->goal_count_3, set->reward_group_id_3)};
}

std::optional<SpecCollection> SpecDataManager::GetBalloonCollectionCurrentHurdle() const {
  // PENDING(data): NextHurdle(GetBalloonCollectionSpecs(collect_balloon_id), mission_value) of
  // PlayerDataManager::GetCurrentUserBalloonCollectData; until the save record is here the player has no balloon
  // record.
  return std::nullopt;
}

int SpecDataManager::GetBalloonCollectionCurrentGainCount() const {
  const std::optional<SpecCollectionMiscEvent> event = GetCurrentRunningBalloonEventSpec();
  if (!event) return 0;
  // The first try earns the first entry, and so does a level played before the save is loaded.
  const int tries = PlayerDataManager::state->userData ? PlayerDataManager::LevelTryCount() : 0;
  const int position = std::max(tries - 1, 0);
  const std::vector<int> gains = Gains(event->reward_value_info);
  return position < static_cast<int>(gains.size()) ? gains[position] : 0;
}

// Attendance and albums

std::optional<SpecAttendanceReward> SpecDataManager::GetCurrentAttendanceData() const {
  const int now = Modules::GameUtils::ConvertToTimestamp(ServerTime::GetServerTime());
  return First(specData.attendance_reward,
               [&](const SpecAttendanceReward& row) { return row.begin < now && now < row.end; });
}

std::optional<SpecAttendanceReward> SpecDataManager::GetAttendanceData(int id) const {
  return First(specData.attendance_reward, [&](const SpecAttendanceReward& row) { return row.id == id; });
}

std::optional<SpecCollectAlbum> SpecDataManager::GetCollectAlbum(int idx) const {
  return First(specData.collect_album, [&](const SpecCollectAlbum& row) { return row.id == idx; });
}

const std::vector<SpecCollectAlbum>& SpecDataManager::GetAllCollectAlbums() const {
  return Rows(specData.collect_album);
}

std::vector<SpecCollectAlbum> SpecDataManager::GetCollectAlbumListSpec(int episode) const {
  return All(specData.collect_album, [&](const SpecCollectAlbum& row) { return row.album == episode; });
}

std::optional<SpecCollectAlbum> SpecDataManager::GetEventAlbum(int idx) const {
  return First(specData.collect_album_event, [&](const SpecCollectAlbum& row) { return row.id == idx; });
}

const std::vector<SpecCollectAlbum>& SpecDataManager::GetAllEventAlbums() const {
  return Rows(specData.collect_album_event);
}
