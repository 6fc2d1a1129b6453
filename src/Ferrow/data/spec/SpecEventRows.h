#pragma once

#include <map>
#include <optional>
#include <vector>

#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/data/spec/SpecRowJson.h"

/// One weighted reward of a gacha group.
struct SpecGachaReward {
  int id = 0;
  int group_id = 0;
  /// Given when the row is drawn and `reward_desc` is "0".
  int reward_group_id = 0;
  /// A relative weight.
  float probability = 0;
  /// "0" for the reward group, else "min-max": a random number of coins from min up to but not including max.
  SpecText reward_desc;

  DESCRIBE_SPEC_ROW(SpecGachaReward, id, group_id, reward_group_id, probability, reward_desc)
};

/// One weighted count of a pinata group: how many gacha rewards a pinata gives.
struct SpecPinyataProb {
  int id = 0;
  int gatcha_group_id = 0;
  float probability = 0;
  int reward_count = 0;

  DESCRIBE_SPEC_ROW(SpecPinyataProb, id, gatcha_group_id, probability, reward_count)
};

/// One step of the season pass, which needs its own number of keys after the steps before it.
struct SpecSeasonPassReward {
  int id = 0;
  int goal_value = 0;
  /// The free track.
  int reward_group_id = 0;
  /// The paid track.
  int pass_reward_group_id = 0;
  /// How the lobby's season button presents reaching the step.
  int is_show = 0;

  DESCRIBE_SPEC_ROW(SpecSeasonPassReward, id, goal_value, reward_group_id, pass_reward_group_id, is_show)
};

/// The reward of one rank in a ranking event.
struct SpecRankingEventReward {
  int id = 0;
  /// A `RankingEvent` member name.
  SpecText event_type;
  int ranking = 0;
  int reward_group_id = 0;
  /// Empty, or "group|year,week|year,week": a reward group that replaces `reward_group_id` in those weeks.
  SpecText extra_info;

  DESCRIBE_SPEC_ROW(SpecRankingEventReward, id, event_type, ranking, reward_group_id, extra_info)

  /// The group that "extra_info" names for weeks from its first to its last, both included, else "reward_group_id".
  /// A malformed "extra_info" is ignored, with a warning.
  int GetRewardGroupId(int year, int week) const;
};

/// A themed period of the year, in which several screens switch to their themed artwork.
struct SpecEventList {
  int id = 0;
  SpecText event_name;
  int event_type = 0;
  /// Month-day texts such as "12-01", despite their names.
  SpecText start_datetime;
  SpecText end_datetime;
  SpecText etc_info;
  /// 1: the row may apply.
  int is_open = 0;

  DESCRIBE_SPEC_ROW(SpecEventList, id, event_name, event_type, start_datetime, end_datetime, etc_info, is_open)
};

/// One attendance calendar. Read by plain field matching.
struct SpecAttendanceReward {
  /// The reward group given on one attendance day.
  struct Reward {
    int day = 0;
    int reward_group_id = 0;

    DESCRIBE(Reward, day, reward_group_id)
  };

  /// The player's attendance progress is kept per calendar.
  int id = 0;
  /// 0: the calendar is off.
  int is_active = 0;
  /// Days in one cycle.
  int day_count = 0;
  /// Each day number occurs once.
  std::vector<Reward> reward_extra;
  int min_level = 0;
  /// Unix seconds of server time.
  int begin = 0;
  int end = 0;

  DESCRIBE(SpecAttendanceReward, id, is_active, day_count, reward_extra, min_level, begin, end)

  /// The rewards of an attendance day; nothing for a day that "reward_extra" does not name.
  std::optional<std::vector<SpecReward>> GetRewards(int day) const;

  /// Day to rewards, built on first use.
  mutable std::optional<std::map<int, std::vector<SpecReward>>> rewards;
};

/// A comeback reward. The game takes the comeback reward from the login reply, so nothing reads the table.
struct SpecComebackReward {
  int id = 0;
  int comback_daycount = 0;
  int reward_group_id = 0;

  DESCRIBE_SPEC_ROW(SpecComebackReward, id, comback_daycount, reward_group_id)

  /// The rows of the row's reward group, read once.
  const std::vector<SpecReward>& Rewards() const;

  mutable std::optional<std::vector<SpecReward>> rewards;
};
