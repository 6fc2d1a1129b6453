/*
 * Answers lookups of lobby art from tables held in one shared object. Awake fills the tables from
 * content when the object has none and gives each reward without a template the common icon; after
 * that the lookups read without changing anything. Most of them hand out pointers into the tables,
 * so a caller's pointer lasts only as long as the entry stays in place. A missing key gives null
 * or an empty value, while missing content tables throw in Awake.
 */
#include "Ferrow/lobby/MNRes.h"

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Platform/core/ProcessState.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/kit/Compose.h"

REGISTER_COMPONENT(MNRes);

namespace {

/// The spring event's number in the design data's event list.
constexpr int kSpringEvent = 1;
/// The job list pictures no more props of an episode than this.
constexpr int kMaxPropPicture = 50;

/// One template for all, so that the pool keeps one queue of icons.
ProcessState<Template> rewardIcon;

// Makes the template on the first call and returns that same one from then on, which lets every
// registry of the process share it.
const Template& RewardIconTemplate() {
  if (!*rewardIcon) *rewardIcon = Kit::TemplateOf<RewardItem>("RewardItem");
  return *rewardIcon;
}

}  // namespace

void MNRes::Awake() {
  MonoSingleton::Awake();
  // A registry made on demand, rather than laid out in a scene, has no tables of its own.
  if (rewardResources.empty() && boxReward.empty() && collectData.empty()) {
    // Reads the component on the template's prototype, so no second registry has to be created in
    // the scene.
    const MNRes* tables = Template::Load(kTablesKey).Prototype().Get<MNRes>();
    if (!tables) throw std::runtime_error(std::string(kTablesKey) + " holds no MNRes");
    // The copy is all or nothing: one filled table among the three tested above keeps the object's
    // own data and skips every line here. A table added to the class needs its own line, or a
    // registry made on demand will lack it. ingameResource is not copied; IngameResource() has a
    // fallback for it.
    rewardResources = tables->rewardResources;
    boxReward = tables->boxReward;
    collectData = tables->collectData;
    episodeProbData = tables->episodeProbData;
    characterResources = tables->characterResources;
    lobbyEffectResources = tables->lobbyEffectResources;
    eventSpriteResources = tables->eventSpriteResources;
    episodeThumbnail = tables->episodeThumbnail;
    dialogBgs = tables->dialogBgs;
    sprLogoList = tables->sprLogoList;
    sprBuildColor = tables->sprBuildColor;
    fontData = tables->fontData;
    fontJanpan = tables->fontJanpan;
    fontGermany = tables->fontGermany;
    fontDataEnglish = tables->fontDataEnglish;
  }
  // Runs for laid-out and copied tables alike. It changes this object's own entries, and an icon
  // named by an entry is left as it is.
  for (auto& [type, resource] : rewardResources)
    if (!resource.rewardItem) resource.rewardItem = RewardIconTemplate();
}

const Sprite* MNRes::GetRewardSprite(ItemType rewardType) const {
  const RewardResource* resource = GetRewardData(rewardType);
  // Null means that the type has no entry; an entry whose sprite was left unset still gives a
  // non-null pointer.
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

const Template* MNRes::GetEpisodeEffect(int episode) const {
  for (const EpisodeJobSpriteInfo& entry : episodeProbData)
    if (entry.episode == episode) return &entry.effectList;
  return nullptr;
}

// With idx 63, shared is 50: the picture numbered 63 wins if the episode has one, otherwise number
// 50 is returned. With idx 20, shared is also 20, so there is no fallback and a missing picture
// gives null.
const Sprite* MNRes::GetEpisodeProbData(int episode, int idx) const {
  // A story job past the shared story picture shows its own when it has one, the shared one otherwise.
  const int shared = std::min(idx, kMaxPropPicture);
  for (const EpisodeJobSpriteInfo& entry : episodeProbData) {
    if (entry.episode != episode) continue;
    const Sprite* fallback = nullptr;
    for (const EpisodeJobSpriteInfoPack& prop : entry.info) {
      if (prop.idx == idx) return &prop.sprite;
      // Only remembered, not returned, because the prop's own picture may come later in the list.
      if (prop.idx == shared) fallback = &prop.sprite;
    }
    // Ends the search at the first entry of the episode, even when it yields null; a second entry
    // with the same number is never read.
    return fallback;
  }
  return nullptr;
}

const std::vector<Sprite>* MNRes::GetEpisodeThum(int episode) const {
  for (const EpisodeThumbnail& entry : episodeThumbnail)
    if (entry.episode == episode) return &entry.imgBg;
  return nullptr;
}

std::optional<std::string> MNRes::GetSpineCharacterAddressable(CharacterType chaType, std::string_view anim) const {
  const CharSpineData* character = characterResources.Find(chaType);
  if (!character) return std::nullopt;
  const AnimType* set = character->animType.Find(anim);
  // An unknown set name silently gives the character's default skeleton, so the result does not
  // tell whether the set exists. IsGetSpinCharacterData answers that.
  return set ? set->spineAddressable : character->spineAddressable;
}

bool MNRes::IsGetSpinCharacterData(CharacterType chaType, std::string_view anim) const {
  const CharSpineData* character = characterResources.Find(chaType);
  return character && character->animType.Find(anim);
}

const Sprite* MNRes::GetSpriteCharacterData(CharacterType chaType) const {
  const CharSpineData* character = characterResources.Find(chaType);
  return character ? &character->sprCharacter : nullptr;
}

const Sprite* MNRes::GetSpriteCharacterProfileData(CharacterType chaType) const {
  const CharSpineData* character = characterResources.Find(chaType);
  return character ? &character->sprProfile : nullptr;
}

const std::string* MNRes::GetSpriteCharacterTagData(CharacterType chaType) const {
  const CharSpineData* character = characterResources.Find(chaType);
  return character ? &character->sprTag : nullptr;
}

// Returns a Template by value, unlike the pointer lookups, so a missing type gives an empty one to
// test rather than null.
Template MNRes::GetLobbyEffectData(LobbyEffectType type) const {
  const LobbyEffect* entry = lobbyEffectResources.Find(type);
  return entry ? entry->effect : Template();
}

const Sprite* MNRes::GetEventSprietData(GameEndInfo::EventType type) const {
  const EventSprite* entry = eventSpriteResources.Find(type);
  if (!entry) return nullptr;
  // The event is asked last, only for a season pass that has a spring picture; every other case
  // falls through to the plain sprite.
  if (type == GameEndInfo::EventType::SeasonPass && entry->spingEventSprite &&
      PlayerDataManager::CheckEvent(kSpringEvent))
    return &entry->spingEventSprite;
  return &entry->sprite;
}

const Sprite* MNRes::GetBgSprite(std::string_view name) const {
  for (const DialogBg& entry : dialogBgs) {
    const std::string& id = entry.sprBg.Id();
    const std::size_t slash = id.rfind('/');
    // For the id "bg/room/attic" the short name is "attic". Both the full id and "attic" match,
    // but "room/attic" does not. An id without a slash is its own short name.
    const std::string_view shortName =
        slash == std::string::npos ? std::string_view(id) : std::string_view(id).substr(slash + 1);
    if (id == name || shortName == name) return &entry.sprBg;
  }
  return nullptr;
}

const Sprite* MNRes::GetLogoSprite(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(sprLogoList.size())) return nullptr;
  return &sprLogoList[static_cast<std::size_t>(idx)];
}

const Sprite* MNRes::GetBuildColor(int idx) const {
  // Numbers start at 1 here, unlike the logos: with five colours, 1 to 5 are valid and 1 reads
  // element 0. Zero is refused before the subtraction.
  if (idx < 1 || idx > static_cast<int>(sprBuildColor.size())) return nullptr;
  return &sprBuildColor[static_cast<std::size_t>(idx - 1)];
}

const TextStyle* MNRes::ChangeMaterial(int idx) const {
  // By the device's language, not the game's: the styles suit the letters of the device's own fonts.
  const std::string& language = Platform::DeviceInfo::Current().language;
  // All four choices are members of the same type, so the reference binds to the member itself and
  // the pointer returned below outlives this call. The codes must match exactly: "de" picks the
  // German list, while a longer tag such as "de-AT" gets the shared one.
  const std::vector<TextStyle>& styles = language == "ko"   ? fontData
                                         : language == "ja" ? fontJanpan
                                         : language == "de" ? fontGermany
                                                            : fontDataEnglish;
  if (idx < 0 || idx >= static_cast<int>(styles.size())) return nullptr;
  return &styles[static_cast<std::size_t>(idx)];
}

const Pebblegrid::ObjectContainer& MNRes::IngameResource() const {
  return ingameResource ? *ingameResource : Pebblegrid::ObjectContainer::Shipped();
}
