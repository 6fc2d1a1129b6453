#include <algorithm>

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"

void PlayerDataManager::GetHelpHeart() {
  NetworkRequest::RequestHelpHeartReqest(&PlayerDataManager::SetHeartHelpGuildList, nullptr);
}

void PlayerDataManager::SetHeartHelpGuildList(ResponsePacketGetHeartHelpList data) {
  if (data.send_help_list.empty()) return;
  guildHelp->heartHelpList = std::move(data.send_help_list);
}

void PlayerDataManager::ChageHeartData([[maybe_unused]] int send_uid, std::int64_t key) {
  guildHelp->heartHelpList.emplace_back(key);
}

bool PlayerDataManager::FindHeartData([[maybe_unused]] int send_uid, std::int64_t key) {
  return std::ranges::any_of(guildHelp->heartHelpList,
                             [key](const GetHelpSendList& help) { return help.request_timestamp == key; });
}

void PlayerDataManager::OnClickHelp([[maybe_unused]] GetChatList data) {
  // PENDING(guild): ChatManager::SendCustomMessage of a BUY_VIP_PASS (102) message carrying a
  // VerifyVIPPassAction of data.extra_param's action_type, payment_id and gift_uid_list; its result is ignored.
}
