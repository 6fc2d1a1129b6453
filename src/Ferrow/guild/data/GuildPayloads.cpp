/*
 * Fills the bodies that go with guild messages needing confirmation. The constructors store their
 * arguments and then set `verifyURL` in the body, because a derived class cannot initialise an
 * inherited member in its own initialiser list. The address is worked out at each construction, so
 * a body carries the server address configured at that moment.
 */
#include "Ferrow/guild/data/GuildPayloads.h"

#include "Ferrow/data/net/GameConfig.h"

namespace Community::Guild::Data {

// The two parts are joined with no separator, so the configured address has to end in a slash.
std::string VerifyAddress() { return GameConfig::gameServerURL() + "guild/verifyMessage"; }

VerifyReq::VerifyReq() { verifyURL = VerifyAddress(); }

VerifyHelp::VerifyHelp(int target_uid, std::int64_t requestMessageKey, std::string requestMessageId)
    : target_uid(target_uid), requestMessageKey(requestMessageKey), requestMessageId(std::move(requestMessageId)) {
  verifyURL = VerifyAddress();
}

// `isSaveMessage` is not an argument here and keeps its default of true, unlike in
// VerifyVIPPassGet, where the caller chooses.
VerifyVIPPassAction::VerifyVIPPassAction(int action_type, int payment_id, std::vector<GetUidList> gift_uid_list)
    : action_type(action_type), payment_id(payment_id), gift_uid_list(std::move(gift_uid_list)) {
  verifyURL = VerifyAddress();
}

VerifyVIPPassGet::VerifyVIPPassGet(int action_type, int guild_id, int sender_uid, int uid, int payment_id,
                                   int gift_type, bool isSaveMessage, std::int64_t requestMessageKey,
                                   std::string requestMessageId)
    : action_type(action_type),
      guild_id(guild_id),
      sender_uid(sender_uid),
      uid(uid),
      payment_id(payment_id),
      gift_type(gift_type),
      isSaveMessage(isSaveMessage),
      requestMessageKey(requestMessageKey),
      requestMessageId(std::move(requestMessageId)) {
  verifyURL = VerifyAddress();
}

VerifyPackageReq::VerifyPackageReq(std::string key) : key(std::move(key)) { verifyURL = VerifyAddress(); }

VerifyPackageGet::VerifyPackageGet(std::string key, int target_uid, std::int64_t requestMessageKey)
    : key(std::move(key)), target_uid(target_uid), requestMessageKey(requestMessageKey) {
  verifyURL = VerifyAddress();
}

}  // namespace Community::Guild::Data
