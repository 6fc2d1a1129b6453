#pragma once

#include <string>
#include <vector>

#include <optional>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/level/GameEndInfo.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/render/Sprite.h"
#include "Platform/render/TextStyle.h"
#include "Platform/scene/Template.h"

namespace Platform {
class Node;
}

namespace Pebblegrid {
struct ObjectContainer;
}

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

/// The story characters. Dialogue lines name their talker by the exact member name.
DESCRIBED_ENUM(CharacterType, Ravelle = 0, Pumble = 1, Maple = 2, Bramble = 3, Juniper = 4, Tansy = 5, Corvin = 6,
               Hazel = 7, Pippin = 8, Saffron = 9, Wren = 10, Tobin = 11, Clover = 12, Fennel = 13, Rowan = 14,
               Oskel = 15)

/// The lobby's effects, by what they celebrate.
DESCRIBED_ENUM(LobbyEffectType, Coin = 0, Star = 1, Life = 2, Clean = 3, UnlockArea = 4, Item = 5, None = 6)

/// The picture of one prop of an episode in the job list.
struct EpisodeJobSpriteInfoPack {
  int idx = 0;
  Sprite sprite;

  DESCRIBE(EpisodeJobSpriteInfoPack, idx, sprite)
};

/// An episode's prop pictures and the effects of its room.
struct EpisodeJobSpriteInfo {
  int episode = 0;
  std::vector<EpisodeJobSpriteInfoPack> info;
  Template effectList;

  DESCRIBE(EpisodeJobSpriteInfo, episode, info, effectList)
};

/// The skeleton that holds one set of a character's animations.
struct AnimType {
  std::string spineAddressable;

  DESCRIBE(AnimType, spineAddressable)
};

/// A story character's skeletons and pictures.
struct CharSpineData {
  /// The key of the character's default skeleton data.
  std::string spineAddressable;
  /// Animation sets that live in other skeletons, by set name.
  OrderedMap<std::string, AnimType> animType;
  Sprite sprCharacter;
  Sprite sprProfile;
  std::string sprTag;

  DESCRIBE(CharSpineData, spineAddressable, animType, sprCharacter, sprProfile, sprTag)
};

struct LobbyEffect {
  Template effect;

  DESCRIBE(LobbyEffect, effect)
};

/// The key icon of an event kind, with the spring event's look of it.
struct EventSprite {
  Sprite sprite;
  Sprite spingEventSprite;

  DESCRIBE(EventSprite, sprite, spingEventSprite)
};

struct EpisodeThumbnail {
  int episode = 0;
  std::vector<Sprite> imgBg;

  DESCRIBE(EpisodeThumbnail, episode, imgBg)
};

/// A dialogue background, found by its sprite's name.
struct DialogBg {
  Sprite sprBg;

  DESCRIBE(DialogBg, sprBg)
};

/// The lobby's registry of art by game value, so that screens look up an item's icon or a box's look instead of
/// holding their own. The tables are content: `content/templates/lobby/resources.json` is an MNRes node, and one made
/// on demand takes its tables from there. Lookups return the table's own entry, or nothing for a missing key; callers
/// must not change what they get and skip what they cannot show.
///
/// Every item flies as the one reward icon unless its entry names another template.
///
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
  const Template* GetEpisodeEffect(int episode) const;
  /// Props past the 50th show the 50th.
  const Sprite* GetEpisodeProbData(int episode, int idx) const;
  const std::vector<Sprite>* GetEpisodeThum(int episode) const;
  /// The skeleton that holds that animation set, else the character's own; none for a character without an entry.
  std::optional<std::string> GetSpineCharacterAddressable(CharacterType chaType, std::string_view anim) const;
  bool IsGetSpinCharacterData(CharacterType chaType, std::string_view anim) const;
  const Sprite* GetSpriteCharacterData(CharacterType chaType) const;
  const Sprite* GetSpriteCharacterProfileData(CharacterType chaType) const;
  const std::string* GetSpriteCharacterTagData(CharacterType chaType) const;
  /// Empty for a kind without one.
  Template GetLobbyEffectData(LobbyEffectType type) const;
  /// The season pass's key takes its spring look while the spring event runs, when it has one; the event is asked at
  /// every call.
  const Sprite* GetEventSprietData(GameEndInfo::EventType type) const;
  /// The first background whose sprite has that name, with or without its folder.
  const Sprite* GetBgSprite(std::string_view name) const;
  /// From 0; none outside the list.
  const Sprite* GetLogoSprite(int idx) const;
  const std::vector<Sprite>& GetAllLogoSprite() const { return sprLogoList; }
  /// From 1; none outside the list.
  const Sprite* GetBuildColor(int idx) const;
  /// The text style `idx` of the device's own language, which may differ from the language the game shows: Korean,
  /// Japanese and German have styles of their own, every other language shares one list. None outside the list.
  const TextStyle* ChangeMaterial(int idx) const;
  /// The board's templates, for the booster bar and the goal icons.
  const Pebblegrid::ObjectContainer& IngameResource() const;

  OrderedMap<ItemType, RewardResource> rewardResources;
  /// Searched front to back; the first entry of a grade wins.
  std::vector<RewardBoxResource> boxReward;
  std::vector<CollectIcon> collectData;
  std::vector<EpisodeJobSpriteInfo> episodeProbData;
  OrderedMap<CharacterType, CharSpineData> characterResources;
  OrderedMap<LobbyEffectType, LobbyEffect> lobbyEffectResources;
  OrderedMap<GameEndInfo::EventType, EventSprite> eventSpriteResources;
  std::vector<EpisodeThumbnail> episodeThumbnail;
  std::vector<DialogBg> dialogBgs;
  std::vector<Sprite> sprLogoList;
  std::vector<Sprite> sprBuildColor;
  /// The board's templates; none means the game's own catalogue.
  const Pebblegrid::ObjectContainer* ingameResource = nullptr;
  /// Text styles by style index: Korean, Japanese, German, and every other language.
  std::vector<TextStyle> fontData;
  std::vector<TextStyle> fontJanpan;
  std::vector<TextStyle> fontGermany;
  std::vector<TextStyle> fontDataEnglish;

  DESCRIBE(MNRes, rewardResources, boxReward, collectData, episodeProbData, characterResources, lobbyEffectResources,
           eventSpriteResources, episodeThumbnail, dialogBgs, sprLogoList, sprBuildColor, fontData, fontJanpan,
           fontGermany, fontDataEnglish)

protected:
  void Awake() override;

private:
  const RewardBoxResource* FindBox(int idx) const;
};
