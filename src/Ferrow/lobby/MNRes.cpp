#include "Ferrow/lobby/MNRes.h"

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/kit/Compose.h"

REGISTER_COMPONENT(MNRes);

namespace {

/// The spring event's number in the design data's event list.
constexpr int kSpringEvent = 1;

/// One template for all, so that the pool keeps one queue of icons.
ProcessState<Template> rewardIcon;

const Template& RewardIconTemplate() {
  if (!*rewardIcon) *rewardIcon = Kit::TemplateOf<RewardItem>("RewardItem");
  return *rewardIcon;
}

}  // namespace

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
  for (auto& [type, resource] : rewardResources)
    if (!resource.rewardItem) resource.rewardItem = RewardIconTemplate();
}

const Sprite* MNRes::GetRewardSprite(ItemType rewardType) const {
  const RewardResource* resource = GetRewardData(rewardType);
  return resource ? &resource->sprite : nullptr;
}

RewardItem* MNRes::CreateRewardItem(ItemType type, Node* trPos) const {
  const RewardResource* resource = GetRewardData(type);
  if (!resource || !resource->rewardItem) return nullptr;
  return ObjectGenerator::Instance().GenerateObject<RewardItem>(resource->rewardItem, trPos);
}

const Sprite* MNRes::GetRewardBoxSprite(int idx) const {
  const RewardBoxResource* box = FindBox(idx);
  if (!box) return nullptr;
  return PlayerDataManager::CheckEvent(kSpringEvent) ? &box->sprSpringBox : &box->sprBox;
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
