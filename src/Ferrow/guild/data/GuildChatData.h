#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/guild/data/GuildChatTypes.h"
#include "Ferrow/guild/data/GuildPayloads.h"
#include "Platform/core/DateTime.h"
#include "Tamblin.Chat/ChatRecords.h"

namespace Community::Guild::Data {

/// One entry of the guild chat, keyed by its message's stamp, so the chat is in time order and a message makes at
/// most one entry.
class IDataGuildChat {
public:
  virtual ~IDataGuildChat() = default;

  std::int64_t Key = 0;
  int Index = 0;
  std::string Sender;
  std::int64_t SenderUID = 0;
  ChatType Type = ChatType::None;
};

/// A chat line (kinds 0 and 1).
class DataGuildChat : public IDataGuildChat {
public:
  explicit DataGuildChat(const Tamblin::Chat::ReceiveMessage& message);

  Platform::DateTime SendDate;
  int ProfileImage = 0;
  std::string Chat;

  std::string GetChatTime() const { return "0"; }
};

/// A membership notice (kinds 50 and 52 to 55), named after the member it is about.
class DataGuildChatNotice : public IDataGuildChat {
public:
  explicit DataGuildChatNotice(const Tamblin::Chat::ReceiveMessage& message, const ExtraParam& extra);

  int NoticeType = 0;
};

/// A player's request to join (kind 51), shown to leaders and co-leaders.
class DataGuildChatJoinRequest : public IDataGuildChat {
public:
  explicit DataGuildChatJoinRequest(const Tamblin::Chat::ReceiveMessage& message);

  int ProfileImage = 0;
  std::int64_t UID = 0;
};

/// A life request (kind 100): the player's own (Energy) or another member's (EnergyRequest).
class DataGuildChatEnergy : public IDataGuildChat {
public:
  DataGuildChatEnergy(const Tamblin::Chat::ReceiveMessage& message, const ReqExtraParam& extra, ChatType type);

  int ProfileImage = 0;
  std::string Message_id;
  int HelpCnt = 0;
  int MaxCnt = 0;
  std::int64_t RequestMessageKey = 0;
  bool AbleHelp = false;
  bool HelpReward = false;
};

/// A VIP pass gift (kind 102) on the client of a receiver who has not claimed it.
class DataGuildVipPass : public IDataGuildChat {
public:
  DataGuildVipPass(const Tamblin::Chat::ReceiveMessage& message, const HeartExtraParam& extra);

  int ProfileImage = 0;
  std::string Message_id;
  std::string Chat;
  int Action_type = 0;
  int Payment_id = 0;
  std::vector<GetUidList> guild_List;
};

/// The record of `text`, or none when it does not read as one.
template <class T>
std::optional<T> ReadExtra(const std::string& text);

}  // namespace Community::Guild::Data
