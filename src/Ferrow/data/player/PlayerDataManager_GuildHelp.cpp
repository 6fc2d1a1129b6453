/*
 * Handles help between guild members: heart requests are fetched from the server into the guild
 * manager's list, where they are added to and looked up by timestamp, and a click on a chat entry
 * sends a gift message built from that entry.
 */
#include <algorithm>

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildManager.h"

void PlayerDataManager::GetHelpHeart() {
  NetworkRequest::RequestHelpHeartReqest(&PlayerDataManager::SetHeartHelpGuildList, nullptr);
}

// An empty reply leaves the present list as it is; any other replaces it whole.
void PlayerDataManager::SetHeartHelpGuildList(ResponsePacketGetHeartHelpList data) {
  if (data.send_help_list.empty()) return;
  GuildManager::Instance().heartHelpList = std::move(data.send_help_list);
}

void PlayerDataManager::ChageHeartData([[maybe_unused]] int send_uid, std::int64_t key) {
  GuildManager::Instance().heartHelpList.emplace_back(key);
}

bool PlayerDataManager::FindHeartData([[maybe_unused]] int send_uid, std::int64_t key) {
  // Find may give no manager, which counts as not found, so the lookup is usable before a guild
  // manager exists.
  const GuildManager* guild = GuildManager::Find();
  return guild && std::ranges::any_of(guild->heartHelpList,
                                      [key](const GetHelpSendList& help) { return help.request_timestamp == key; });
}

void PlayerDataManager::OnClickHelp(GetChatList data) {
  const GetChatExtra extra = data.extra_param.value_or(GetChatExtra{});
  std::vector<Community::Guild::Data::GetUidList> gifts;
  for (const GetUidList& row : extra.gift_uid_list) gifts.push_back({.uid = row.uid});
  // The result is not waited for: the chat shows the gift once the server has let it through.
  ChatManager::Instance().SendCustomMessage(
      Community::Guild::Data::ChatMessageType::BUY_VIP_PASS,
      Community::Guild::Data::VerifyVIPPassAction(extra.action_type, extra.payment_id, std::move(gifts)));
}
