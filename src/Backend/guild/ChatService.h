#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Backend/auth/AuthService.h"
#include "Backend/guild/GuildStore.h"

namespace Backend {

/// The guild chat: one websocket per player and guild at "/chat/guild", with the actions "enter", "broadcast" and
/// "history". Who speaks is the bearer token's user, never what a message says, and only a member of the guild named
/// by the "channel" header gets in. Players may broadcast chat lines (1), life requests (100), life help (101) and VIP
/// pass gifts and claims (102); the server checks the last three before anyone sees them. Membership notices come only
/// from the guild service. Server's thread only.
class ChatService {
public:
  struct Settings {
    /// Milliseconds since the epoch.
    std::function<std::int64_t()> now;
    std::int64_t lifeRequestCooldownSeconds = 4 * 3600;
    int pageSize = 30;
  };

  static constexpr int kLivesPerRequest = 5;

  /// Guild error codes that the chat answers with.
  enum Code {
    kSuccess = 200,
    kNotGuildUser = 9003,
    kUnauthorized = 9004,
    kCoolTime = 9007,
    kNoMessage = 9008,
    kMaxReceive = 9009,
    kAlreadyHelped = 9010,
    kNoMessageType = 9011,
    kNoVipGift = 9018,
  };

  ChatService(GuildStore& store, const AuthService& auth, Settings settings);

  /// "guild/verifyMessage": whether a broadcast would be accepted, with no effect.
  void AddRoutes(Routes& routes);
  SocketSession Upgrade(const Request& request, const std::shared_ptr<SocketPeer>& peer);

  /// Runs a member's broadcast as if it came over their socket; gives the guild error code, or 200.
  int Broadcast(std::int64_t guild, std::int64_t uid, const Platform::JsonReader& action);
  /// Stores a message of the server's own and sends it to everyone in the channel.
  GuildStore::Message Post(std::int64_t guild, GuildStore::Message message);
  /// Sends a message to everyone in the channel without storing it, as helps go out.
  void Send(std::int64_t guild, const GuildStore::Message& message);
  /// Closes, normally, every connection of that player to that guild's channel.
  void Expel(std::int64_t guild, std::int64_t uid);
  /// How many connections the channel has.
  int Listeners(std::int64_t guild) const;
  /// Cuts every connection without a closing handshake, as a failing network would.
  void DropAll();

  /// Told of every message that reaches a channel, after it is sent.
  std::function<void(std::int64_t guild, const GuildStore::Message& message)> onMessage;
  /// Told of every life that a member sends to another's request.
  std::function<void(std::int64_t guild, const GuildStore::Message& request, const GuildStore::Member& helper)>
      onLifeHelp;

private:
  struct Connection {
    std::int64_t guild;
    std::int64_t uid;
    std::weak_ptr<SocketPeer> peer;
  };
  struct Verdict {
    int code = kSuccess;
    std::string why;
  };

  void OnText(const std::shared_ptr<Connection>& connection, const std::string& text);
  Verdict Run(std::int64_t guild, std::int64_t uid, const Platform::JsonReader& action, bool apply);
  Verdict RunHelp(std::int64_t guild, const GuildStore::Member& helper, const Platform::JsonReader& extra, bool apply);
  Verdict RunVip(std::int64_t guild, const GuildStore::Member& member, const Platform::JsonReader& extra, bool apply);
  std::int64_t Stamp(std::int64_t guild);
  static std::string Error(int code, std::string_view why);

  GuildStore& store;
  const AuthService& auth;
  Settings settings;
  std::vector<std::shared_ptr<Connection>> connections;
  /// The last stamp given in each channel, stored or not, so that no two messages share one.
  std::map<std::int64_t, std::int64_t> lastStamps;
};

}  // namespace Backend
