#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Backend/Database.h"
#include "Platform/core/Json.h"

namespace Backend {

/// The guilds, their members and join requests, and each guild's chat channel, in `backend.db`. Used on the server's
/// thread only, by the guild service, the chat service and the scripted mates.
class GuildStore {
public:
  static constexpr int kCapacity = 50;
  static constexpr int kLeader = 9;
  static constexpr int kCoLeader = 8;
  static constexpr int kMember = 1;
  static constexpr int kOpen = 1;
  static constexpr int kClosed = 2;

  struct Guild {
    std::int64_t id = 0;
    std::string name;
    int logo = 1;
    int type = kOpen;
    int minimumLevel = 0;
    int score = 0;
    std::string comment;
    std::string createdAt;
    std::string updatedAt;
  };

  struct Member {
    std::int64_t uid = 0;
    std::string nickname;
    int role = kMember;
    int level = 0;
    int assists = 0;
    int picture = 0;
  };

  /// One stored chat message, in the shape the channel sends it.
  struct Message {
    std::int64_t timestamp = 0;
    std::int64_t uid = 0;
    std::string name;
    int type = 0;
    std::string text;
    Platform::Json extra = Platform::Json::object();

    Platform::Json ToJson() const;
  };

  explicit GuildStore(Database& database);

  std::optional<Guild> Find(std::int64_t guild) const;
  std::optional<Guild> FindByName(const std::string& name) const;
  /// Every guild, oldest first.
  std::vector<Guild> All() const;
  std::int64_t Create(const Guild& guild, const Member& founder);
  void Update(const Guild& guild);
  void Delete(std::int64_t guild);

  /// Members in the order they joined.
  std::vector<Member> Members(std::int64_t guild) const;
  std::optional<Member> MemberOf(std::int64_t guild, std::int64_t uid) const;
  /// The guild a player is in, if any.
  std::optional<std::int64_t> GuildOf(std::int64_t uid) const;
  void AddMember(std::int64_t guild, const Member& member);
  void RemoveMember(std::int64_t guild, std::int64_t uid);
  void SetRole(std::int64_t guild, std::int64_t uid, int role);
  void AddAssist(std::int64_t guild, std::int64_t uid);

  bool HasRequest(std::int64_t guild, std::int64_t uid) const;
  void AddRequest(std::int64_t guild, const Member& asking);
  void RemoveRequest(std::int64_t guild, std::int64_t uid);
  /// The guilds that a player has asked to join, oldest first.
  std::vector<std::int64_t> RequestsOf(std::int64_t uid) const;
  /// The uids of the requests pending, oldest first.
  std::vector<std::int64_t> Requests(std::int64_t guild) const;

  /// A stamp for a new message of the channel: the time, or one past the channel's latest when that is not earlier.
  std::int64_t NextStamp(std::int64_t guild, std::int64_t nowMilliseconds) const;
  void Store(std::int64_t guild, const Message& message);
  /// Up to `count` messages older than `before`, newest first.
  std::vector<Message> Page(std::int64_t guild, std::int64_t before, int count) const;
  std::optional<Message> FindMessage(std::int64_t guild, std::int64_t timestamp) const;
  void SetExtra(std::int64_t guild, std::int64_t timestamp, const Platform::Json& extra);
  /// The latest stored message of this type from this sender.
  std::optional<Message> Latest(std::int64_t guild, std::int64_t uid, int type) const;
  /// Whether that member has answered that request, or claimed that gift.
  bool HasHelp(std::int64_t guild, std::int64_t request, std::int64_t helper) const;
  /// False when that helper had already answered that request.
  bool AddHelp(std::int64_t guild, std::int64_t request, std::int64_t helper);

  /// A life that `helper` sent to `receiver`'s request, waiting to be taken.
  void AddLife(std::int64_t receiver, std::int64_t request, const Member& helper);
  /// The lives waiting for `receiver`: {request_timestamp, sender_uid, nickname, message_type} each.
  Platform::Json Lives(std::int64_t receiver) const;
  /// Marks the life of that request and sender as taken; gives how many were waiting.
  int TakeLife(std::int64_t receiver, std::int64_t request, std::int64_t sender);
  /// The stamps of the requests that `helper` has answered, in every guild.
  std::vector<std::int64_t> Helped(std::int64_t helper) const;

private:
  static Member ToMember(const Database::Row& row);
  static Guild ToGuild(const Database::Row& row);
  static Message ToMessage(const Database::Row& row);

  Database& database;
};

}  // namespace Backend
