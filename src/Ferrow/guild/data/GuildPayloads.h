#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Describe.h"

/// What travels in a chat message's `extra_param`, and the bodies that the chat server has confirmed before it lets a
/// life request, a help or a VIP pass gift through. Read leniently: unknown keys are ignored, missing ones keep their
/// defaults.
namespace Community::Guild::Data {

/// Every chat line the game sends carries one, with no message id: the chat writes that as null.
struct ChatExtraParam {
  int profileImage = 0;
  std::optional<std::string> requestMessageId;
  DESCRIBE(ChatExtraParam, profileImage, requestMessageId)
};

/// The member a membership notice is about.
struct ExtraParam {
  int memberID = 0;
  std::string memberName;
  DESCRIBE(ExtraParam, memberID, memberName)
};

/// A life request as the server broadcasts it.
struct ReqExtraParam {
  std::int64_t requestMessageKey = 0;
  int requestCount = 0;
  int receiveCount = 0;
  int created = 0;
  DESCRIBE(ReqExtraParam, requestMessageKey, requestCount, receiveCount, created)
};

/// One life sent to a request, as the server broadcasts it.
struct SendExtraParam {
  std::int64_t requestMessageKey = 0;
  int requester = 0;
  std::string requesterName;
  int requestCount = 0;
  int receiveCount = 0;
  DESCRIBE(SendExtraParam, requestMessageKey, requester, requesterName, requestCount, receiveCount)
};

struct GetUidList {
  int uid = 0;
  DESCRIBE(GetUidList, uid)
};

/// A VIP pass bought with gifts for members, or a member's claim of one.
struct HeartExtraParam {
  int action_type = 0;
  int payment_id = 0;
  int sender_uid = 0;
  std::string nickname;
  std::vector<GetUidList> gift_uid_list;
  DESCRIBE(HeartExtraParam, action_type, payment_id, sender_uid, nickname, gift_uid_list)
};

/// The base of every body the game server confirms. The address is sent along; the chat server checks the message
/// itself and never fetches it.
class IVerifyMsg {
public:
  virtual ~IVerifyMsg() = default;
  std::string verifyURL;
};

/// Kind 100: asking for lives.
struct VerifyReq : IVerifyMsg {
  VerifyReq();
  DESCRIBE(VerifyReq, verifyURL)
};

/// Kind 101: one life for a request.
struct VerifyHelp : IVerifyMsg {
  VerifyHelp(int target_uid, std::int64_t requestMessageKey, std::string requestMessageId);
  int target_uid = 0;
  std::int64_t requestMessageKey = 0;
  std::string requestMessageId;
  DESCRIBE(VerifyHelp, verifyURL, target_uid, requestMessageKey, requestMessageId)
};

/// Kind 102: a bought VIP pass announced with its gifts.
struct VerifyVIPPassAction : IVerifyMsg {
  VerifyVIPPassAction(int action_type, int payment_id, std::vector<GetUidList> gift_uid_list);
  int action_type = 0;
  int payment_id = 0;
  bool isSaveMessage = true;
  std::vector<GetUidList> gift_uid_list;
  DESCRIBE(VerifyVIPPassAction, verifyURL, action_type, payment_id, isSaveMessage, gift_uid_list)
};

/// Kind 102: claiming a gift.
struct VerifyVIPPassGet : IVerifyMsg {
  VerifyVIPPassGet(int action_type, int guild_id, int sender_uid, int uid, int payment_id, int gift_type,
                   bool isSaveMessage, std::int64_t requestMessageKey, std::string requestMessageId);
  int action_type = 0;
  int guild_id = 0;
  int sender_uid = 0;
  int uid = 0;
  int payment_id = 0;
  int gift_type = 0;
  bool isSaveMessage = false;
  std::int64_t requestMessageKey = 0;
  std::string requestMessageId;
  DESCRIBE(VerifyVIPPassGet, verifyURL, action_type, guild_id, sender_uid, uid, payment_id, gift_type, isSaveMessage,
           requestMessageKey, requestMessageId)
};

/// A package of kind 200, offered to the guild; no screen sends it yet.
struct VerifyPackageReq : IVerifyMsg {
  explicit VerifyPackageReq(std::string key);
  std::string key;
  DESCRIBE(VerifyPackageReq, verifyURL, key)
};

/// A package of kind 201, taken by a member; no screen sends it yet.
struct VerifyPackageGet : IVerifyMsg {
  VerifyPackageGet(std::string key, int target_uid, std::int64_t requestMessageKey);
  std::string key;
  int target_uid = 0;
  std::int64_t requestMessageKey = 0;
  DESCRIBE(VerifyPackageGet, verifyURL, key, target_uid, requestMessageKey)
};

/// The game server's confirmation address: its own address and "guild/verifyMessage".
std::string VerifyAddress();

}  // namespace Community::Guild::Data
