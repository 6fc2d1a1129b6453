#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Platform/core/OrderedMap.h"
#include "Platform/core/Task.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Tamblin::Guild {

/// Where the guild service is: the setting "guildServiceUrl", or the "guilds/" folder of the game's own server
/// when that is empty.
class GuildScriptableObject {
public:
  static constexpr std::string_view FILE_NAME = "TamblinGuild";

  static GuildScriptableObject Load();

  bool IsDev() const { return false; }
  std::string UrlProduction() const;
  std::string UrlDev() const;

  bool _isDev = false;
  std::string _urlDev;
  std::string _urlProduction;
};

/// The guild service's client: one JSON POST per operation, each ending with the reply read into its record and the
/// reply's code. After a membership change succeeds, the chat notice that the service prepared goes on to the push
/// service, which puts it into the guild's chat. Every request ends by itself, within the transport's time limit.
/// Main thread only.
class TamblinGuild {
public:
  enum class EnumErrorCode {
    NONE = 0,
    UNKNOWN = 1,
    SUCCESS = 200,
    NOT_EXIST_USER = 9001,
    NOT_EXIST_GUILD = 9002,
    NOT_GUILD_USER = 9003,
    UNAUTHORIZED_GUILD_ACTION = 9004,
    MAX_GUILD_USER_COUNT = 9005,
    MAX_FREE_LIFE_COUNT = 9006,
    REQUEST_LIFE_COOL_TIME = 9007,
    NOT_EXIST_MESSAGE = 9008,
    MAX_RECEIVE_COUNT = 9009,
    ALREADY_SEND_HELP = 9010,
    NOT_EXIST_MESSAGE_TYPE = 9011,
    ALREADY_REQUEST_MESSAGE = 9012,
    BAN_GUILD_USER = 9013,
    ALREADY_JOINED_GUILD_USER = 9014,
    NOT_EXIST_VIP_GIFT = 9018
  };

  template <class Res>
  using Result = std::pair<std::optional<Res>, EnumErrorCode>;

  static Platform::Task<Result<Net::GuildListRes>> GuildList(Net::GuildListReq request);
  static Platform::Task<Result<Net::GuildInfoRes>> GuildInfo(Net::GuildInfoReq request);
  static Platform::Task<Result<Net::GuildUserListRes>> GuildUserList(Net::GuildUserListReq request);
  static Platform::Task<Result<Net::CreateGuildRes>> CreateGuild(Net::CreateGuildReq request);
  static Platform::Task<Result<Net::ModifyGuildRes>> ModifyGuild(Net::ModifyGuildReq request);
  static Platform::Task<Result<Net::SearchGuildRes>> SearchGuild(Net::SearchGuildReq request);
  static Platform::Task<Result<Net::JoinGuildRes>> JoinGuild(Net::JoinGuildReq request);
  static Platform::Task<Result<Net::LeaveGuildRes>> LeaveGuild(Net::LeaveGuildReq request);
  static Platform::Task<Result<Net::BanGuildUserRes>> BanGuildUser(Net::BanGuildUserReq request);
  static Platform::Task<Result<Net::AcceptJoinUserRes>> AcceptJoinUser(Net::AcceptJoinUserReq request);
  static Platform::Task<Result<Net::RejectJoinUserRes>> RejectJoinUser(Net::RejectJoinUserReq request);
  static Platform::Task<Result<Net::SetUserCoLeaderRes>> SetUserCoLeader(Net::SetUserCoLeaderReq request);
  static Platform::Task<Result<Net::SetUserNormalRes>> SetUserNormal(Net::SetUserNormalReq request);

  /// Forwards a notice to the push service; UNKNOWN when there is no push address of our own to send it to.
  static Platform::Task<EnumErrorCode> SendToChatServer(Net::CommonChatData data);

  /// `uri1` without its trailing slashes, one slash, and `uri2` without its leading ones.
  static std::string Combine(std::string_view uri1, std::string_view uri2);
  /// The record and its code, or none and UNKNOWN for a text that is missing or does not read, and for a success
  /// that lacks the data it should carry.
  template <class T>
  static std::pair<std::optional<T>, EnumErrorCode> CheckPacketValidation(bool isSuccess, const std::string& text);

  /// The header map becomes exactly {"Authorization": value}.
  static void SetJWT(std::string value);
  static void SetPushUrl(std::string url);
  static const std::string& PushUrl();
  static const Platform::OrderedMap<std::string, std::string>& Headers();
  static std::string Url();

  /// At start-up: the settings asset, and the authentication client's events.
  static void RuntimeInit();
};

/// Follows the authentication client: the push address and the bearer token of each sign-in.
class TamblinGuildGuildAuthEvent {
public:
  static void RuntimeInit();
};

}  // namespace Tamblin::Guild
