#pragma once

#include <string>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/render/Sprite.h"

class RewardItem;

/// The art and templates of one item kind.
struct RewardResource {
  /// The item's icon.
  Sprite sprite;
  /// The flying icon of a reward fly-in; it carries a `RewardItem`.
  Template rewardItem;
  /// Played where the icon lands.
  Template getRewardItemEffect;

  DESCRIBE(RewardResource, sprite, rewardItem, getRewardItemEffect)
};

/// The looks of the reward box of one grade.
struct RewardBoxResource {
  /// The grade.
  int idx = 0;
  Sprite sprBox;
  /// The frames of the box as it opens, closed first.
  std::vector<Sprite> sprBoxAnimImg;
  Sprite sprSpringBox;
  /// Laid over the box while the spring event runs.
  Sprite sprSpringFlower;

  DESCRIBE(RewardBoxResource, idx, sprBox, sprBoxAnimImg, sprSpringBox, sprSpringFlower)
};

/// An icon of the collect event's goals.
struct CollectIcon {
  std::string name;
  Sprite icon;

  DESCRIBE(CollectIcon, name, icon)
};

/// The lobby's registry of art by game value, so that screens look up an item's icon or a box's look instead of
/// holding their own. The tables are content: `content/templates/lobby/resources.json` is an MNRes node, and one made
/// on demand takes its tables from there. Lookups return the table's own entry, or nothing for a missing key; callers
/// must not change what they get and skip what they cannot show.
///
/// Every item flies as the one reward icon unless its entry names another template.
///
/// PENDING(episodes): episode props and thumbnails, story characters, lobby effects, dialogue backgrounds and build
/// colours, with their lookups. PENDING(events): the event keys by level event kind. PENDING(guild): the guild logos.
class MNRes : public MonoSingleton<MNRes> {
public:
  /// The content key of the tables.
  static constexpr const char* kTablesKey = "lobby/resources";

  const RewardResource* GetRewardData(ItemType type) const;
  const Sprite* GetRewardSprite(ItemType rewardType) const;
  /// A pooled icon of the item under `trPos`; none for an item without an icon template.
  RewardItem* CreateRewardItem(ItemType type, Node* trPos) const;
  /// The box of that grade, in its spring look while the spring event runs; the event is asked at every call.
  const Sprite* GetRewardBoxSprite(int idx) const;
  /// The first icon of that exact name.
  const Sprite* GetCollectData(std::string_view name) const;
  /// The frames of the box of that grade.
  const std::vector<Sprite>* GetRewardBoxAnimImgSprite(int idx) const;
  const Sprite* GetRewardBoxSpriteFlower(int idx) const;

  OrderedMap<ItemType, RewardResource> rewardResources;
  /// Searched front to back; the first entry of a grade wins.
  std::vector<RewardBoxResource> boxReward;
  std::vector<CollectIcon> collectData;

  DESCRIBE(MNRes, rewardResources, boxReward, collectData)

protected:
  void Awake() override;

private:
  const RewardBoxResource* FindBox(int idx) const;
};
