#include "Ferrow/lobby/MNRes.h"

#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MNRes);

void MNRes::Awake() {
  MonoSingleton::Awake();
  // A registry made on demand, rather than laid out in a scene, has no tables of its own.
  if (rewardResources.empty() && boxReward.empty() && collectData.empty()) {
    const MNRes* tables = Template::Load(kTablesKey).Prototype().Get<MNRes>();
    if (!tables) throw std::runtime_error(std::string(kTablesKey) + " holds no MNRes");
    rewardResources = tables->rewardResources;
    boxReward = tables->boxReward;
    collectData = tables->collectData;
  }
}

const RewardResource* MNRes::GetRewardData(ItemType type) const { return rewardResources.Find(type); }

const Sprite* MNRes::GetCollectData(std::string_view name) const {
  for (const CollectIcon& entry : collectData)
    if (entry.name == name) return &entry.icon;
  return nullptr;
}

const RewardBoxResource* MNRes::FindBox(int idx) const {
  for (const RewardBoxResource& box : boxReward)
    if (box.idx == idx) return &box;
  return nullptr;
}

const std::vector<Sprite>* MNRes::GetRewardBoxAnimImgSprite(int idx) const {
  const RewardBoxResource* box = FindBox(idx);
  return box ? &box->sprBoxAnimImg : nullptr;
}

const Sprite* MNRes::GetRewardBoxSpriteFlower(int idx) const {
  const RewardBoxResource* box = FindBox(idx);
  return box ? &box->sprSpringFlower : nullptr;
}
