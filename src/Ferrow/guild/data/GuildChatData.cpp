/*
 * Turns chat messages received from the server into the entries that the guild chat draws. The
 * constructors copy the stamp and the sender's uid into the shared base fields, then add what
 * their own kind of entry needs. Profile images and message ids come out of the JSON in
 * `extra_param`, read through `ReadExtra`; text that does not parse gives a default record, so the
 * entry is still made.
 */
#include "Ferrow/guild/data/GuildChatData.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/GuildHelpListManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Platform/core/Record.h"

namespace Community::Guild::Data {

template <class T>
std::optional<T> ReadExtra(const std::string& text) {
  // A parse failure ends here as an empty optional, which lets callers fall back with `value_or`
  // instead of handling exceptions.
  try {
    return Platform::FromJson<T>(text, "extra_param");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The template's body is in this .cpp, so other sources can link just the record types
// instantiated here. A further type needs its own line.
template std::optional<ChatExtraParam> ReadExtra(const std::string&);
template std::optional<ExtraParam> ReadExtra(const std::string&);
template std::optional<ReqExtraParam> ReadExtra(const std::string&);
template std::optional<SendExtraParam> ReadExtra(const std::string&);
template std::optional<HeartExtraParam> ReadExtra(const std::string&);

namespace {

/// A chat line's look follows its sender's role in the member list as it is now.
ChatType LineType(std::int64_t uid) {
  // The player's own uid is tested before any role, so a leader's own lines are Right and not
  // LeftLeader.
  if (uid == PlayerDataManager::UserID()) return ChatType::Right;
  switch (GuildManager::Instance().FindMemberType(uid)) {
    case GuildMemberType::Leader: return ChatType::LeftLeader;
    case GuildMemberType::SubLeader: return ChatType::LeftSubLeader;
    default: return ChatType::Left;
  }
}

}  // namespace

DataGuildChat::DataGuildChat(const Tamblin::Chat::ReceiveMessage& message)
    : SendDate(Platform::DateTime::FromUnixMilliseconds(message.timestamp)),
      ProfileImage(ReadExtra<ChatExtraParam>(message.extra_param).value_or(ChatExtraParam{}).profileImage),
      Chat(message.message) {
  Key = message.timestamp;
  Sender = message.name;
  SenderUID = message.uid;
  Type = LineType(message.uid);
}

DataGuildChatNotice::DataGuildChatNotice(const Tamblin::Chat::ReceiveMessage& message, const ExtraParam& extra)
    : NoticeType(message.message_type) {
  Key = message.timestamp;
  // The name is that of the member in the extra record, while SenderUID still comes from the
  // message.
  Sender = extra.memberName;
  SenderUID = message.uid;
  Type = ChatType::Notice;
}

DataGuildChatJoinRequest::DataGuildChatJoinRequest(const Tamblin::Chat::ReceiveMessage& message)
    : ProfileImage(ReadExtra<ChatExtraParam>(message.extra_param).value_or(ChatExtraParam{}).profileImage),
      UID(message.uid) {
  Key = message.timestamp;
  Sender = message.name;
  SenderUID = message.uid;
  Type = ChatType::JoinRequest;
}

DataGuildChatEnergy::DataGuildChatEnergy(const Tamblin::Chat::ReceiveMessage& message, const ReqExtraParam& extra,
                                         ChatType type)
    : HelpCnt(extra.receiveCount), MaxCnt(extra.requestCount), RequestMessageKey(extra.requestMessageKey) {
  const ChatExtraParam chat = ReadExtra<ChatExtraParam>(message.extra_param).value_or(ChatExtraParam{});
  ProfileImage = chat.profileImage;
  Message_id = chat.requestMessageId.value_or("");
  Key = message.timestamp;
  Sender = message.name;
  SenderUID = message.uid;
  Type = type;
  // Key must be set before this line, as the help list is asked by it. The player's own request
  // (Energy) is false without asking the list.
  AbleHelp = type == ChatType::EnergyRequest && !GuildHelpListManager::IsHelped(Key);
}

DataGuildVipPass::DataGuildVipPass(const Tamblin::Chat::ReceiveMessage& message, const HeartExtraParam& extra)
    : Chat(message.message),
      Action_type(extra.action_type),
      Payment_id(extra.payment_id),
      guild_List(extra.gift_uid_list) {
  const ChatExtraParam chat = ReadExtra<ChatExtraParam>(message.extra_param).value_or(ChatExtraParam{});
  ProfileImage = chat.profileImage;
  Message_id = chat.requestMessageId.value_or("");
  Key = message.timestamp;
  Sender = extra.nickname;
  SenderUID = message.uid;
}

}  // namespace Community::Guild::Data
