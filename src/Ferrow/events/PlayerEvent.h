#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/net/RankInfo.h"
#include "Ferrow/events/PlayerEventUsers.h"
#include "Platform/core/DateTime.h"

/// What the player's ranked events look like on this device: the event the player is in and, once one has ended,
/// the result that waits for its reward. The server runs the events; these records only hold what it said. They live
/// in memory for the run, never saved, and are rebuilt from the login reply and the event replies.
namespace PlayerEvent {

/// The league season the player is in.
struct LeagueEventData {
  int league_id = 0;
  /// 1 or more once the player has joined a group.
  int group_id = 0;
  int seed = 0;
  /// The league score.
  int tiara = 0;
  int level = 0;
  int rank = 0;
  /// As the server wrote them: device-local times.
  std::string start_time_str;
  std::string end_time_str;
  /// The end on the Pacific clock, read once.
  std::optional<Platform::DateTime> endTime;

  LeagueEventData() = default;
  LeagueEventData(int league_id, int group_id, int seed, int level, int tiara, int rank, std::string startTime,
                  std::string endTime);

  static EventType PlayerPrefsKey() { return EventType::League; }
  /// The end on the Pacific clock. It is read from its text once, so a later change of the device's zone does not
  /// move it. A league without a readable end never ends: its end is always thirty days away.
  Platform::DateTime EndTime();
  bool IsOver();
};

/// The weekly talent show the player is in.
struct TalentShowEventData {
  enum class State { StartAble = 0, RewardAble = 1, Continue = 2, Closed = 3 };

  int year = 0;
  int week = 0;
  int show_id = 0;
  int group_id = 0;
  /// Unix seconds; 0 when the server gave none.
  std::int64_t start_timestamp = 0;
  std::int64_t end_timestamp = 0;
  /// The player's cups.
  int goods = 0;
  int rank = 0;

  TalentShowEventData() = default;
  /// A timestamp of -1 is absent and leaves its field 0.
  TalentShowEventData(int year, int week, int show_id, int group_id, int goods, int rank, std::int64_t end_timestamp,
                      std::int64_t start_timestamp);
  TalentShowEventData(const UserTalentShow& data, int rank, std::int64_t end_timestamp, std::int64_t start_timestamp);

  /// Seconds to the end on the server clock.
  double GetRemainTimeServer() const;
  bool IsOver() const;
};

/// The states of the win-streak button. The running win streak itself is the server's record.
struct WinningEventData {
  enum class State { StartAble = 0, RewardAble = 1, Continue = 2, Closed = 3, Calculate = 4 };
};

/// An ended league whose reward the player has not taken.
struct LeagueRewardAbleData {
  using User = LeagueRewardUser;

  int uid = 0;
  int league_id = 0;
  int group_id = 0;
  /// The group's final ranking; absent until it has been fetched.
  std::optional<std::vector<RankInfo>> rankList;

  LeagueRewardAbleData() = default;
  /// From the login reply's rows; none or no rows leave the record empty.
  explicit LeagueRewardAbleData(const std::optional<std::vector<User>>& list);
  /// From the league that has just ended; its ranking is still to be fetched.
  explicit LeagueRewardAbleData(const LeagueEventData& data);
};

/// An ended talent show whose reward the player has not taken. Its final ranking may be asked for from
/// `request_timestamp` on, when the server has had time to settle it.
struct TalentRewardAbleData : std::enable_shared_from_this<TalentRewardAbleData> {
  using User = TalentRewardUser;

  int uid = 0;
  int year = 0;
  int week_number = 0;
  int show_id = 0;
  int group_id = 0;
  std::optional<std::vector<RankInfo>> rankList;
  /// Unix seconds on the server clock.
  std::int64_t request_timestamp = 0;
  /// A ranking request is on its way.
  bool isRequesting = false;
  /// The last ranking request was answered with no rows: the server has not settled the group yet.
  bool isUnsettled = false;

  TalentRewardAbleData() = default;
  /// From the login reply's rows, whose ranking may be asked for at once.
  explicit TalentRewardAbleData(const std::optional<std::vector<User>>& list);
  /// From the show that has just ended; asks for the ranking at once, which the server answers only after the wait.
  static std::shared_ptr<TalentRewardAbleData> FromShow(const TalentShowEventData& data);

  double GetRequestAbleRemainTime() const;
  bool IsRequestAble() const;
  /// Asks for the final ranking unless it is too early or a request is on its way. A request that cannot be sent,
  /// offline or before the login, counts as failed at once, so a later call tries again. A reply with no rows is not
  /// a ranking yet: the list stays absent and `isUnsettled` is raised.
  void RequestRewardUserList();
};

/// A ranking row of the player's group.
RankInfo ToRankInfo(const LeagueRewardUser& user);
RankInfo ToRankInfo(const TalentRewardUser& user);

}  // namespace PlayerEvent
