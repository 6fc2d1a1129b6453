#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "Backend/auth/AuthService.h"
#include "Backend/guild/ChatService.h"
#include "Backend/guild/GuildStore.h"

namespace Backend {

/// The guild service under "/guilds/guild/": list, information, members, create, modify, search, join, leave, removal,
/// accepting and refusing a join request, and the co-leader role; and the push service's "/push/guildNotice", which
/// relays into the guild's chat the membership notices that this service issued, once each. The caller is the bearer
/// token's user, whose role in the guild is checked on every operation. Server's thread only.
class GuildService {
public:
  struct Settings {
    /// Milliseconds since the epoch.
    std::function<std::int64_t()> now;
    std::int64_t appId = 0;
    /// Refuse the info fetch of a guild that is gone with `kNotExistGuild`, as a stricter guild service does,
    /// instead of answering the empty guild 0.
    bool isGoneGuildRefused = false;
  };

  static constexpr int kSuccess = 200;
  static constexpr int kUnknown = 1;
  static constexpr int kNotExistUser = 9001;
  static constexpr int kNotExistGuild = 9002;
  static constexpr int kNotGuildUser = 9003;
  static constexpr int kUnauthorized = 9004;
  static constexpr int kMaxGuildUsers = 9005;
  static constexpr int kAlreadyRequested = 9012;
  static constexpr int kAlreadyJoined = 9014;
  /// Co-leaders a guild may have beside its leader.
  static constexpr int kMostCoLeaders = 3;

  static constexpr int kRequestJoin = 51;
  static constexpr int kJoin = 52;
  static constexpr int kLeave = 53;
  static constexpr int kBan = 54;
  static constexpr int kJoinReject = 55;

  GuildService(GuildStore& store, ChatService& chat, const AuthService& auth, Settings settings);

  void AddRoutes(Routes& routes);

  /// The operations, for the caller `uid`; each gives the reply's code and `data`. The scripted mates use them too.
  std::pair<int, Platform::Json> Answer(const std::string& operation, std::int64_t uid,
                                        const Platform::JsonReader& body);

  /// Sends into the chat a notice that this service issued to `uid` and that nobody relayed yet. False for any other.
  bool RelayIssued(std::int64_t uid, const Platform::Json& chatData);

  /// Stored as the guild's name and nickname, for a player the game server knows; left out otherwise.
  std::function<GuildStore::Member(std::int64_t uid)> describePlayer;
  /// A team's score, which its members' play makes; the stored score without it.
  std::function<int(std::int64_t guild)> scoreOf;
  /// What the game server knows of a member: tiaras in the league's running season, the VIP pass, and how long ago
  /// by its clock the member last started a level (seconds; none for never).
  struct Standing {
    int tiara = 0;
    bool seasonPass = false;
    std::optional<std::int64_t> sincePlayed;
  };
  /// Unset, every member has none of it.
  std::function<Standing(std::int64_t uid)> standingOf;
  /// A team whose members played within this long counts as very active.
  static constexpr std::int64_t kActiveSeconds = 24 * 60 * 60;

private:
  struct Notice {
    std::int64_t guild;
    Platform::Json chatData;
  };

  Reply Serve(const std::string& operation, const Request& request);
  Reply Relay(const Request& request);
  std::optional<std::int64_t> Caller(const Request& request) const;

  int ScoreOf(const GuildStore::Guild& guild) const;
  Platform::Json Row(const GuildStore::Guild& guild, std::int64_t uid) const;
  Platform::Json Info(const GuildStore::Guild& guild) const;
  /// The chat notice for the reply, kept so that its relay can be checked.
  Platform::Json Issue(std::int64_t guild, const GuildStore::Member& actor, int type,
                       const GuildStore::Member& subject);
  /// A leader who leaves hands the guild on; the last member to leave ends it.
  void Succeed(std::int64_t guild);
  std::string Now() const;

  GuildStore& store;
  ChatService& chat;
  const AuthService& auth;
  Settings settings;
  /// Issued and not yet relayed, oldest first.
  std::deque<Notice> issued;
};

}  // namespace Backend
