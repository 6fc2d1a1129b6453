/*
 * Builds the in-memory records of the league and the talent show from server replies and answers
 * how long each still runs. League times go through the Pacific clock, talent show times through
 * the server clock in Unix seconds. When a show ends, `FromShow` turns its record into a reward
 * record, which fetches the final ranking itself once its wait is over. Rows that came with the
 * login reply fill the ranking directly through `ToRankInfo`.
 */
#include "Ferrow/events/PlayerEvent.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNTimer.h"

namespace PlayerEvent {

namespace {

/// How far away the end of a league without one is.
constexpr double kLeagueWithoutEndDays = 30;

// An end sent as -1 becomes second 0, long past, so such a show counts as over at once.
std::int64_t PresentOrZero(std::int64_t timestamp) { return timestamp == -1 ? 0 : timestamp; }

}  // namespace

// The parameters put `level` before `tiara`, while the fields stand the other way round. Both are
// ints, so a swapped call would still compile.
LeagueEventData::LeagueEventData(int league_id, int group_id, int seed, int level, int tiara, int rank,
                                 std::string startTime, std::string endTime)
    : league_id(league_id),
      group_id(group_id),
      seed(seed),
      tiara(tiara),
      level(level),
      rank(rank),
      start_time_str(std::move(startTime)),
      end_time_str(std::move(endTime)) {}

Platform::DateTime LeagueEventData::EndTime() {
  if (endTime) return *endTime;
  const std::optional<Platform::DateTime> parsed =
      end_time_str.empty() ? std::nullopt : Platform::DateTime::Parse(end_time_str);
  // This fallback is not kept in `endTime`: each call counts thirty days from its own now, so
  // `IsOver` never becomes true for such a league.
  if (!parsed) return MNTimer::CurrentTimePST().AddDays(kLeagueWithoutEndDays);
  endTime = MNTimer::LOCAL_TO_PST(*parsed);
  return *endTime;
}

// The exact moment of the end already counts as over.
bool LeagueEventData::IsOver() { return (EndTime() - MNTimer::CurrentTimePST()).Ticks() <= 0; }

TalentShowEventData::TalentShowEventData(int year, int week, int show_id, int group_id, int goods, int rank,
                                         std::int64_t end_timestamp, std::int64_t start_timestamp)
    : year(year),
      week(week),
      show_id(show_id),
      group_id(group_id),
      start_timestamp(PresentOrZero(start_timestamp)),
      end_timestamp(PresentOrZero(end_timestamp)),
      goods(goods),
      rank(rank) {}

// The player's `cup` count becomes `goods`; the -1 handling comes from the constructor this one
// delegates to.
TalentShowEventData::TalentShowEventData(const UserTalentShow& data, int rank, std::int64_t end_timestamp,
                                         std::int64_t start_timestamp)
    : TalentShowEventData(data.year, data.week_number, data.show_id, data.group_id, data.cup, rank, end_timestamp,
                          start_timestamp) {}

double TalentShowEventData::GetRemainTimeServer() const { return MNTimer::GetRemainTimeServer(end_timestamp); }

bool TalentShowEventData::IsOver() const { return GetRemainTimeServer() <= 0; }

// The ids are taken from the first row, so all rows must belong to one group. With no rows `uid`
// stays 0 and `rankList` absent, which differs from a present but empty list.
LeagueRewardAbleData::LeagueRewardAbleData(const std::optional<std::vector<User>>& list) {
  if (!list || list->empty()) return;
  uid = PlayerDataManager::UserID();
  league_id = list->front().league_id;
  group_id = list->front().group_id;
  rankList.emplace();
  for (const User& user : *list) rankList->push_back(ToRankInfo(user));
}

LeagueRewardAbleData::LeagueRewardAbleData(const LeagueEventData& data)
    : uid(PlayerDataManager::UserID()), league_id(data.league_id), group_id(data.group_id) {}

TalentRewardAbleData::TalentRewardAbleData(const std::optional<std::vector<User>>& list) {
  if (!list || list->empty()) return;
  uid = PlayerDataManager::UserID();
  year = list->front().year;
  week_number = list->front().week_number;
  show_id = list->front().show_id;
  group_id = list->front().group_id;
  rankList.emplace();
  for (const User& user : *list) rankList->push_back(ToRankInfo(user));
}

// The request goes out here rather than in a constructor, because `weak_from_this` works only once
// a shared pointer owns the record. With an end of 1000 and a wait of 60, asking opens at 1060; a
// call at 1030 still has 30 seconds left and sends nothing, so a later call has to ask again.
std::shared_ptr<TalentRewardAbleData> TalentRewardAbleData::FromShow(const TalentShowEventData& data) {
  auto result = std::make_shared<TalentRewardAbleData>();
  result->uid = PlayerDataManager::UserID();
  result->year = data.year;
  result->week_number = data.week;
  result->show_id = data.show_id;
  result->group_id = data.group_id;
  result->request_timestamp = data.end_timestamp + OptionDataManager::TalentShowRankSetWaitTime();
  result->RequestRewardUserList();
  return result;
}

double TalentRewardAbleData::GetRequestAbleRemainTime() const {
  return MNTimer::GetRemainTimeServer(request_timestamp);
}

// A record from the login reply keeps `request_timestamp` at 0 and so may ask straight away.
bool TalentRewardAbleData::IsRequestAble() const { return GetRequestAbleRemainTime() <= 0; }

void TalentRewardAbleData::RequestRewardUserList() {
  if (!IsRequestAble() || isRequesting) return;
  // A request that is not sent never answers; it has failed, and the flag must not stay up.
  if (!NetworkRequest::IsOnlineWithToken()) return;
  // Raised before sending, so that a second call cannot start a parallel request; both callbacks
  // lower it again.
  isRequesting = true;
  isUnsettled = false;
  RequestPacket_TalentShowRewardUserList request;
  request.year = year;
  request.week_number = week_number;
  request.show_id = show_id;
  request.group_id = group_id;
  // The result may be claimed, and dropped, before the reply comes.
  const std::weak_ptr<TalentRewardAbleData> self = weak_from_this();
  NetworkRequest::RequestGetTalentRewardUserList(
      request,
      [self](ResponsePacket_TalentShowRewardUserList reply) {
        if (const auto data = self.lock()) {
          // An empty reply leaves `rankList` as it was. The flag for the running request drops
          // last, after the result is in place.
          data->isUnsettled = reply.ranking_list.empty();
          if (!data->isUnsettled) data->rankList = std::move(reply.ranking_list);
          data->isRequesting = false;
        }
      },
      [self] {
        // After a failure `isUnsettled` stays false, as cleared before sending, so only an
        // answered request can raise it.
        if (const auto data = self.lock()) data->isRequesting = false;
      });
}

RankInfo ToRankInfo(const LeagueRewardUser& user) {
  return RankInfo(user.uid, user.is_season_pass == 1, std::nullopt, user.nickname, user.rank, user.score,
                  user.guild_logo, user.guild_name, user.guild_id, 0, 0);
}

RankInfo ToRankInfo(const TalentRewardUser& user) {
  RankInfo row(user.uid, user.is_season_pass == 1, std::nullopt, user.nickname, user.rank, user.score, user.guild_logo,
               user.guild_name, user.guild_id, 0, 0);
  // These two fields exist only in talent show rows; the league version leaves them at their
  // defaults.
  row.year = user.year;
  row.week_number = user.week_number;
  return row;
}

}  // namespace PlayerEvent
