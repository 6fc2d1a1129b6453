#include "Ferrow/data/net/LoginPackets.h"

#include <nlohmann/json.hpp>

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/core/Record.h"

const std::vector<SpecReward>& Login_ComebackReward::Rewards() const {
  if (rewards) return *rewards;
  const SpecDataManager* spec = SpecDataManager::Find();
  // Before the design data is there nothing is kept, so the first look-up that can succeed is the one that stays.
  static const std::vector<SpecReward> none;
  if (!spec) return none;
  rewards = spec->GetRewardDataList(reward_group_id);
  return *rewards;
}

void ReadJson(const Platform::JsonReader& json, ResponsePacket_Login& reply) {
  if (!json.IsObject()) json.Fail("is not a login reply");
  Platform::Json rest = json.Tree();
  rest.erase("user_info");
  Platform::ReadFields(Platform::JsonReader(std::move(rest), json.Where()), reply);
  reply.user_info.reset();
  reply.unreadableUserInfo.clear();
  if (const std::optional<Platform::JsonReader> record = json.Find("user_info"); record && !record->IsNull())
    reply.user_info = std::make_shared<UserData>(UserData::FromServer(*record, reply.unreadableUserInfo));
}
