#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// What the guild event reads of a guild: its row and its members, as the guild manager copies them from the guild
/// service's information reply.
struct AppEventGuildFacts {
  struct Member {
    std::int64_t uid = 0;
    /// The member's role: 9 for the leader, 8 for a co-leader.
    int user_level = 0;
    int assist_count = 0;
    /// The member's game level.
    int gid = 0;
  };

  static constexpr int kLeaderRole = 9;
  static constexpr int kCoLeaderRole = 8;

  std::int64_t guild_id = 0;
  std::string guild_name;
  std::int64_t guild_score = 0;
  int activity = 0;
  int type = 0;
  int minimum_level = 0;
  int user_count = 0;
  std::vector<Member> member_list;
};
