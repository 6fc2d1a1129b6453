#include "Ferrow/data/net/LoginPackets.h"

#include "Ferrow/data/spec/SpecDataManager.h"

const std::vector<SpecReward>& Login_ComebackReward::Rewards() const {
  if (rewards) return *rewards;
  const SpecDataManager* spec = SpecDataManager::Find();
  // Before the design data is there nothing is kept, so the first look-up that can succeed is the one that stays.
  static const std::vector<SpecReward> none;
  if (!spec) return none;
  rewards = spec->GetRewardDataList(reward_group_id);
  return *rewards;
}
