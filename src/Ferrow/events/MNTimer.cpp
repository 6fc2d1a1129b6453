/*
 * Converts times to Pacific time, works out the countdowns and weekday windows of events and shop
 * offers, and keeps the ranking boards' refresh flags. Weekdays are numbered from Monday as 1 to
 * Sunday as 7 wherever they are compared with table rows. `Update` raises a board's flag once its
 * period has passed, and the matching reset lowers it and starts the next period. The local rank
 * methods write a new score into the cached board and move the player up by swapping rows; when
 * the player's row cannot be found they ask for the board again.
 */
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/shop/BundleInfoManager.h"

#include <cmath>

#include "Ferrow/common/utils/Period.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"
#include "Platform/storage/Preferences.h"

namespace {

using namespace Platform;

// The Windows name first, as some systems know it by that; then the database's own.
constexpr std::string_view kPacificZoneNames[] = {"Pacific Standard Time", "America/Los_Angeles"};

/// Looked up once for the run. Empty when the machine knows neither name: the built-in rules apply then.
struct PacificZoneCache {
  // Kept apart from `zone` so that a failed search also counts as done; otherwise each call would
  // search again and repeat the warning.
  bool resolved = false;
  std::optional<TimeZone> zone;
};
ProcessState<PacificZoneCache> currentTimeZoneInfo;

/// The `n`th (from 1) Sunday of a month.
DateTime NthSunday(int year, int month, int n) {
  const DateTime first(year, month, 1);
  // The outer remainder keeps a month that begins on a Sunday at 0 days. March 2024 begins on a
  // Friday (5), so the first Sunday is 2 days on, the 3rd, and the second is the 10th.
  const int toSunday = (7 - static_cast<int>(first.Weekday())) % 7;
  return first.AddDays(toSunday + 7 * (n - 1));
}

/// Monday 00:00 of week 1 of `year`: the week that holds 4 January.
DateTime FirstWeekStart(int year) {
  const DateTime fourth(year, 1, 4);
  // Days back to Monday, with Sunday as 6. 4 January 2024 is a Thursday, 3 days after Monday, so
  // week 1 starts on 1 January.
  const int sinceMonday = (static_cast<int>(fourth.Weekday()) + 6) % 7;
  return fourth.AddDays(-sinceMonday);
}

int WeekOfYear(DateTime date) {
  const DateTime start = FirstWeekStart(date.Year());
  // Days before week 1 belong to the last week of the year before. 1 January 2023 lies before that
  // year's start on the 2nd, so it takes the week of 31 December 2022, which is 52. The call goes
  // only one level deep, as 31 December is never before its own year's week 1.
  if (date.Date() < start) return WeekOfYear(DateTime(date.Year() - 1, 12, 31));
  return (date.Date() - start).Days() / 7 + 1;
}

}  // namespace

DateTime MNTimer::CurrentTimePST() { return UTC_To_PST(Clock::UtcNow()); }

const std::optional<TimeZone>& MNTimer::GetPSTTimeZone() {
  PacificZoneCache& cache = *currentTimeZoneInfo;
  if (!cache.resolved) {
    cache.resolved = true;
    for (const std::string_view name : kPacificZoneNames)
      if ((cache.zone = TimeZone::Find(name))) break;
    if (!cache.zone) Log::Warning("The Pacific zone is unknown here; the event calendar uses its built-in rules");
  }
  return cache.zone;
}

// `time` must be UTC; a time that is already Pacific would be shifted twice.
DateTime MNTimer::UTC_To_PST(DateTime time) {
  const std::optional<TimeZone>& zone = GetPSTTimeZone();
  return zone ? zone->ToLocal(time) : BuiltInPacificToLocal(time);
}

// Goes through UTC by the device's zone, so the result does not depend on where the device is set.
DateTime MNTimer::LOCAL_TO_PST(DateTime time) { return UTC_To_PST(Clock::Zone().ToUtc(time)); }

DateTime MNTimer::BuiltInPacificToLocal(DateTime utc) {
  // The year and both comparisons use standard time, a scale without the skipped and repeated
  // hours of the wall clock.
  const DateTime standard = utc - TimeSpan::FromHours(8);
  const int year = standard.Year();
  // Both changes are given on the wall clock: the spring one in standard time, the autumn one in daylight time.
  const DateTime daylightStart = NthSunday(year, 3, 2).AddHours(3);
  // 2:00 on the daylight clock is 1:00 in standard time, so an hour comes off before the
  // comparison.
  const DateTime daylightEnd = NthSunday(year, 11, 1).AddHours(2) - TimeSpan::FromHours(1);
  const bool isDaylight = standard >= daylightStart && standard < daylightEnd;
  return isDaylight ? standard + TimeSpan::FromHours(1) : standard;
}

int MNTimer::DayWeekToSpecWeek(DayOfWeek day) { return day == DayOfWeek::Sunday ? 7 : static_cast<int>(day); }

int MNTimer::GetCurrentSpecWeekDay() { return DayWeekToSpecWeek(CurrentTimePST().Weekday()); }

DateTime MNTimer::DayOfWeekToDateTime(int dayOfWeek, bool isBeginTime, std::optional<DateTime> refTime) {
  const DateTime ref = refTime.value_or(CurrentTimePST());
  const int today = DayWeekToSpecWeek(ref.Weekday());
  // The next such weekday, today included. From a Friday (5), weekday 2 gives 2 + 7 - 5 = 4 days,
  // the coming Tuesday, and weekday 5 gives 0. A weekday of 0 comes out as Sunday, which
  // `GetCollectTimer` can pass.
  const int days = (dayOfWeek < today ? dayOfWeek + 7 : dayOfWeek) - today;
  const DateTime date = ref.Date().AddDays(days);
  // The end is 23:59:59 of the day, not the next midnight, so it still carries the same date.
  return isBeginTime ? date : date.AddDays(1) - TimeSpan::FromSeconds(1);
}

std::pair<int, int> MNTimer::GetYearWeek(DateTime time) { return {time.Year(), WeekOfYear(time)}; }

std::pair<int, int> MNTimer::GetCurrentYearWeek() { return GetYearWeek(CurrentTimePST()); }

int MNTimer::GetCurrentWeek(DateTime time) {
  // The days before this one in sevenths, rounded up. This is a different count from `WeekOfYear`,
  // so the two must not be compared: Wednesday 10 January 2024 gives 3 here and 2 there.
  const int weeks = (time.DayOfYear() - 1 + 6) / 7;
  return weeks + (time.Weekday() == DayOfWeek::Sunday ? 0 : 1);
}

double MNTimer::GetSeasonPassTime() {
  const DateTime now = CurrentTimePST();
  // Counting from the 1st keeps the month step exact: from 31 January it goes to 1 January and
  // then to 1 February, with no short month to cut the day.
  const DateTime nextMonth = DateTime(now.Year(), now.Month(), 1).AddMonths(1);
  return (nextMonth - now).TotalSeconds();
}

double MNTimer::GetRemainTimeServer(std::int64_t timestamp) {
  DateTime now;
  ServerTime::TryGetServerTime(now);
  return (DateTime::FromUnixSeconds(timestamp) - now).TotalSeconds();
}

double MNTimer::GetChatTimer(std::int64_t timer) {
  // Whole seconds in 64 bits: a single-precision stamp of today is only good to about two minutes.
  const std::int64_t seconds = timer / 1000;
  // This is the time passed since the stamp, so it grows, unlike the countdowns here. The stamp
  // comes in milliseconds.
  return (CurrentTimePST() - UTC_To_PST(DateTime::FromUnixSeconds(seconds))).TotalSeconds();
}

bool MNTimer::RemainTime(std::string_view day, int event_id) {
  if (event_id != 1 && event_id != 2) return false;
  const DateTime now = CurrentTimePST();
  // An empty day counts as begun today, and an unreadable one falls back to the present UTC time.
  const DateTime began = day.empty() ? now : DateTime::Parse(day).value_or(Clock::UtcNow());
  // The days from the day it began back to the Monday of its week: 0 on a Monday, -6 on a Sunday.
  const int weekday = static_cast<int>(began.Weekday());
  const int offset = weekday == 0 ? -6 : 1 - weekday;

  const SpecDataManager* spec = SpecDataManager::Find();
  const auto index = static_cast<std::size_t>(event_id - 1);
  // Without a row for the event the answer is false, which means it has not run out.
  if (!spec || !spec->specData.collection_event || spec->specData.collection_event->size() <= index) return false;
  const int endWeekday = (*spec->specData.collection_event)[index].end_weekday;
  // Calendar days, not 24-hour spans: an event of last week has run out on Monday morning, whatever hour it began.
  const int days = (now.Date() - began.Date()).Days();
  // True from the day after the end weekday. Begun on a Wednesday the offset is -2; with end
  // weekday 5 the event runs out at 3 days, on Saturday.
  return days >= offset + endWeekday;
}

void MNTimer::ResetRankTimer() {
  // Both boards wait the same period from the options, but each from its own last reset.
  rankTime = static_cast<float>(Time::Now()) + static_cast<float>(OptionDataManager::RankTimer());
  isRankRefresh = false;
}

void MNTimer::ResetGuildRankTimer() {
  rankGuildTime = static_cast<float>(Time::Now()) + static_cast<float>(OptionDataManager::RankTimer());
  isRankGuildRefresh = false;
}

void MNTimer::RankTimer() {
  // Once raised, the flag stays up until a reset, so a board that nobody opens simply remains due.
  if (!isRankRefresh && static_cast<float>(Time::Now()) > rankTime) isRankRefresh = true;
}

void MNTimer::RankGuildTimer() {
  if (!isRankGuildRefresh && static_cast<float>(Time::Now()) > rankGuildTime) isRankGuildRefresh = true;
}

void MNTimer::Update() {
  RankTimer();
  RankGuildTimer();
}

double MNTimer::GetLeagueTimer() {
  const auto& league = PlayerDataManager::rankedEvents->leagueEventData;
  // `EndTime()` is subtracted as it stands, so it has to be a Pacific time already. No league
  // gives 0, and a league past its end gives a negative number.
  return league ? (league->EndTime() - CurrentTimePST()).TotalSeconds() : 0;
}

double MNTimer::GetVersionLeagueTimer() {
  const SpecDataManager* spec = SpecDataManager::Find();
  const std::optional<SpecLeague> league = spec ? spec->GetCurrentLeagueSpec() : std::nullopt;
  // The table's end is read as a time in the device's zone and moved to Pacific before the
  // subtraction.
  return league ? (LOCAL_TO_PST(league->end_datetime) - CurrentTimePST()).TotalSeconds() : 0;
}

double MNTimer::GetTalentShowTimer() {
  const auto& show = PlayerDataManager::rankedEvents->talentEventData;
  if (!show) return 0;
  // The stamp is in Unix seconds and is moved to Pacific, because it is compared with a Pacific
  // clock.
  return (UTC_To_PST(DateTime::FromUnixSeconds(show->end_timestamp)) - CurrentTimePST()).TotalSeconds();
}

double MNTimer::GetWinningShowTimer() {
  const auto& winning = PlayerDataManager::state->winningEventData;
  if (!winning) return 0;
  return (UTC_To_PST(DateTime::FromUnixSeconds(winning->expire_timestamp)) - CurrentTimePST()).TotalSeconds();
}

double MNTimer::GetCollectTimer() {
  const SpecDataManager* spec = SpecDataManager::Find();
  const std::optional<SpecCollectionEvent> current = spec ? spec->GetCurrentCollectEvent() : std::nullopt;
  if (!current) return 0;
  int end = current->end_weekday;
  // This is 00:00 of the event's last weekday, not its close.
  const DateTime weekEnd = DayOfWeekToDateTime(end, true);
  bool isCut = false;
  for (const SpecCollectionEvent& row : *spec->specData.collection_event) {
    // A lower number is the stronger priority. Only a stronger event with a start day can cut the
    // current one short.
    if (row.priority >= current->priority || !row.start_day || row.start_day->empty()) continue;
    const DateTime start = Modules::Period::Date(*row.start_day).ToCurrentYearTimePST();
    if (start < weekEnd && row.start_weekday < current->end_weekday && row.is_on == 1 && row.IsValidVersion()) {
      // The current event then closes the evening before. If it would end on weekday 5 and the
      // stronger one starts on 4, `end` becomes 3, and the countdown runs to Wednesday 23:59:59.
      // The first row that fits decides, in table order.
      end = row.start_weekday - 1;
      isCut = true;
      break;
    }
  }
  if (!isCut && current->end_day && !current->end_day->empty()) {
    // The last tick of the end day: one tick later would be the next date and give the wrong
    // weekday below.
    const DateTime lastDay = Modules::Period::Date(*current->end_day).ToCurrentYearTimePST() + TimeSpan::FromDays(1) -
                             TimeSpan::FromTicks(1);
    // The event's own end day cuts the week only when it closes before the last weekday begins.
    // With a week that ends on Friday and an end day on Wednesday of that week, `end` becomes 3.
    if (weekEnd > lastDay) end = DayWeekToSpecWeek(lastDay.Weekday());
  }
  return (DayOfWeekToDateTime(end, false) - CurrentTimePST()).TotalSeconds();
}

// Seconds still to wait, not seconds used; 0 or less once the time has passed.
int MNTimer::GetSpendTime() {
  const DateTime until = DateTime::FromUnixSeconds(PlayerDataManager::state->guild_life_expire_timestamp);
  return static_cast<int>((until - Clock::UtcNow()).TotalSeconds());
}

namespace {

constexpr std::string_view kGuildHeartTimeKey = "HeartReq";

}  // namespace

void MNTimer::SaveSecondTime(int second) {
  DateTime from = Clock::LocalNow();
  // While a wait is running, the new seconds are added to the kept time, so waits line up: 600
  // seconds on a kept 10:00 give 10:10. With no wait, or a kept text that does not read, they
  // count from now.
  if (GetSpendTime() > 0) {
    const std::optional<DateTime> kept = DateTime::Parse(Preferences::GetString(kGuildHeartTimeKey));
    if (kept) from = *kept;
  }
  Preferences::SetString(kGuildHeartTimeKey, from.AddSeconds(second).ToString());
}

std::string MNTimer::GetGuildHeartTime() {
  // Without a saved time the present moment is returned, so the caller gets a time and not an
  // empty text.
  if (!Preferences::HasKey(kGuildHeartTimeKey)) return Clock::LocalNow().ToString();
  return Preferences::GetString(kGuildHeartTimeKey);
}

namespace {

/// The two sale windows of a shop row; none for a row with fewer.
std::optional<std::pair<SpecShopPeriod, SpecShopPeriod>> SaleWindows(int shopId) {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec) return std::nullopt;
  const std::vector<SpecShopPeriod> windows = spec->GetShopPeriod(shopId);
  // Only the first two windows are used, and they are taken in the order of the table.
  if (windows.size() < 2) return std::nullopt;
  return std::pair(windows[0], windows[1]);
}

bool IsBetweenWindows(const std::pair<SpecShopPeriod, SpecShopPeriod>& windows, int day) {
  // Both ends are excluded, so windows 1 to 3 and 5 to 7 leave only day 4 between them.
  return day > windows.first.end_weekday && day < windows.second.start_weekday;
}

}  // namespace

// Gives the seconds left, or -1 when there is nothing to count down.
double MNTimer::ShopTimer(int shopId) {
  const auto windows = SaleWindows(shopId);
  if (!windows) {
    // A product without two windows counts down its bundle offer, if it has one.
    const std::optional<SpecShop> row = SpecDataManager::Instance().GetShopData(shopId);
    const BundleInfoBase* offer = row ? BundleInfoManager::Instance().GetBundleInfo(row->InAppID()) : nullptr;
    return offer ? offer->GetTimer() : -1;
  }
  const DateTime now = Clock::LocalNow();
  const int day = DayWeekToSpecWeek(now.Weekday());
  if (IsBetweenWindows(*windows, day)) return -1;
  // The weekday at whose 00:00 the countdown ends. In a first window of 1 to 3, Tuesday at 18:00
  // gives target 4, and the midnight before Thursday is 30 hours away, 108000 seconds.
  int target = 0;
  if (windows->first.start_weekday <= day && day <= windows->first.end_weekday)
    target = windows->first.end_weekday + 1;
  else if (windows->second.start_weekday - 1 <= day && day <= windows->second.end_weekday)
    target = windows->second.end_weekday;
  else
    return -1;
  return (now.Date().AddDays(target - day) - now).TotalSeconds();
}

// Tells which sale window a time falls in, as 1 or 2. -1 stands for no window, and also for a row
// without two windows.
int MNTimer::CheckShopReset(int shopId, DateTime time) {
  const auto windows = SaleWindows(shopId);
  if (!windows) return -1;
  const int day = DayWeekToSpecWeek(time.Weekday());
  if (IsBetweenWindows(*windows, GetCurrentSpecWeekDay())) return -1;
  if (windows->first.start_weekday <= day && day <= windows->first.end_weekday) return 1;
  if (windows->second.start_weekday - 1 <= day && day <= windows->second.end_weekday) return 2;
  return -1;
}

bool MNTimer::isResetShop(int shopId, DateTime saveDataTime) {
  const int saved = CheckShopReset(shopId, saveDataTime);
  // A saved time outside both windows always counts as reset. Otherwise the window numbers are
  // compared: saved in window 1 and now in window 2 gives true.
  return saved == -1 || saved != CheckShopReset(shopId, CurrentTimePST());
}

void MNTimer::RefetchRank() {
  NetworkRequest::RequestGetGlobalRank(nullptr, nullptr);
  // The restarted period keeps the ranking page from asking for the same board again right after
  // this request.
  ResetRankTimer();
}

std::optional<int> MNTimer::FindMyRankIdx() {
  // The index the ranking page noted goes stale when a fetch reorders the list: the player's row is found afresh.
  int& myRankIdx = PlayerDataManager::state->myRankIdx;
  // Set to 0 before the search, so that a missing board or an unlisted player leaves no old place
  // behind.
  myRankIdx = 0;
  const auto& global = PlayerDataManager::state->globalRank;
  if (!global || !global->globalRankingInfo) return std::nullopt;
  const std::vector<RankInfo>& rows = global->globalRankingInfo->ranking_list;
  const int uid = PlayerDataManager::UserID();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].uid == uid) {
      myRankIdx = static_cast<int>(i) + 1;
      return myRankIdx;
    }
  return std::nullopt;
}

template <class Score>
void MNTimer::MoveUp(Score score) {
  // Neither optional is tested here: callers must first have got a place from `FindMyRankIdx`,
  // which proves that both are filled.
  RequestPacket_GlobalRank& ranking = *PlayerDataManager::state->globalRank->globalRankingInfo;
  std::vector<RankInfo>& rows = ranking.ranking_list;
  // A reference into the player's state, so each step up is also the place that the ranking page
  // reads.
  int& idx = PlayerDataManager::state->myRankIdx;
  while (idx >= 2) {
    const std::optional<int> above = score(rows[static_cast<std::size_t>(idx - 2)]);
    const std::optional<int> mine = score(rows[static_cast<std::size_t>(idx - 1)]);
    // Equal scores stop the climb, so a tie stays below the row that was there first. With 90, 70
    // and 50 above each other and the third row raised to 80, it passes 70 and stops under 90 at
    // place 2.
    if (!above || !mine || *above >= *mine) break;
    const int old = idx;
    std::swap(rows[static_cast<std::size_t>(old - 2)], rows[static_cast<std::size_t>(old - 1)]);
    // The swap carries the old ranks along with the rows, so both are written anew.
    rows[static_cast<std::size_t>(old - 1)].rank = old;
    rows[static_cast<std::size_t>(old - 2)].rank = old - 1;
    ranking.my_ranking = old - 1;
    idx = old - 1;
  }
}

void MNTimer::LocalRankUp(int myLevel) {
  const std::optional<int> idx = FindMyRankIdx();
  if (!idx) {
    RefetchRank();
    return;
  }
  std::vector<RankInfo>& rows = PlayerDataManager::state->globalRank->globalRankingInfo->ranking_list;
  RankInfo& me = rows[static_cast<std::size_t>(*idx - 1)];
  // Written before the early return, so a player already at the top still shows the new score.
  me.score = myLevel;
  if (*idx == 1 || myLevel == rows.front().score) return;
  MoveUp([](const RankInfo& row) { return std::optional<int>(row.score); });
}

void MNTimer::LocalLeagueRank() {
  const auto& league = PlayerDataManager::rankedEvents->leagueEventData;
  const std::optional<int> idx = FindMyRankIdx();
  // The row was looked up before this test, so the noted place is current even when the board is
  // fetched again.
  if (!league || league->tiara == 0 || league->tiara == 1 || !idx) {
    RefetchRank();
    return;
  }
  std::vector<RankInfo>& rows = PlayerDataManager::state->globalRank->globalRankingInfo->ranking_list;
  RankInfo& me = rows[static_cast<std::size_t>(*idx - 1)];
  // A row without league data has no league score: 0. The player's own row takes the score this device knows.
  if (!me.league_info) me.league_info.emplace();
  me.league_info->tiara = league->tiara;
  const auto tiara = [](const RankInfo& row) {
    // A missing league part counts as 0, so the score is always present and `MoveUp` stops only at
    // the top or at a row that is not lower.
    return std::optional<int>(row.league_info ? row.league_info->tiara : 0);
  };
  if (*idx == 1) return;
  if (tiara(rows.front()) == league->tiara) return;
  MoveUp(tiara);
}
