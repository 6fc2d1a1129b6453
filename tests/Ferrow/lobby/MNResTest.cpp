/*
 * These tests cover the lookups of MNRes, the lobby's shared store of pictures, item icons,
 * character skeletons and text styles. Most of them put known entries into its public tables and
 * then ask for them by kind, number or name; the others check the entries that ship with the game.
 * Many lookups return a pointer into the table, so tests compare addresses to see which entry was
 * chosen, and a null pointer means that there is none. The choice can also depend on the clock,
 * the event list and the device's language, which the tests set before they ask.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/data/startup/SceneFirstLoad.h"
#include "Ferrow/lobby/MNRes.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Task.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Frames.h"

namespace {

TEST(MNRes, EveryItemFliesAsOnePooledIconAndAKindWithoutArtGetsNone) {
  MNRes& res = MNRes::Instance();
  Node& layer = Kit::MakeCanvas("Layer");
  RewardItem* coin = res.CreateRewardItem(ItemType::Coin, &layer);
  RewardItem* star = res.CreateRewardItem(ItemType::Star, &layer);
  ASSERT_TRUE(coin && star);
  EXPECT_EQ(coin->GetNode().Parent(), &layer);
  // Both kinds point at the same item template, and only their sprites set them apart.
  EXPECT_EQ(res.GetRewardData(ItemType::Coin)->rewardItem, res.GetRewardData(ItemType::Star)->rewardItem);
  EXPECT_EQ(res.CreateRewardItem(ItemType::Max, &layer), nullptr);
  EXPECT_EQ(res.GetRewardSprite(ItemType::Max), nullptr);
  // The result is the address of the sprite inside the table entry, not of a copy.
  EXPECT_EQ(res.GetRewardSprite(ItemType::Coin), &res.GetRewardData(ItemType::Coin)->sprite);
}

TEST(MNRes, ABoxTakesItsSpringLookExactlyWhileTheSpringEventRuns) {
  SpecDataManager& spec = SpecDataManager::Instance();
  // The event's dates carry only month and day. With the clock in 2024, May 15 falls inside the
  // 1st to the 20th and May 22 falls after it.
  spec.specData.event_list = std::vector<SpecEventList>{
      {.id = 1, .event_type = 1, .start_datetime = "05-01", .end_datetime = "05-20", .is_open = 1}};
  MNRes& res = MNRes::Instance();
  // Keeps the first entry with idx 3, the one that the lookup is expected to pick should the
  // number occur again. The argument of GetRewardBoxSprite is this idx, not a position in the
  // list.
  const RewardBoxResource* grade3 = nullptr;
  for (const RewardBoxResource& box : res.boxReward)
    if (box.idx == 3 && !grade3) grade3 = &box;
  ASSERT_NE(grade3, nullptr);

  Clock::Set(DateTime(2024, 5, 15, 18, 0, 0));
  EXPECT_EQ(res.GetRewardBoxSprite(3), &grade3->sprSpringBox);
  Clock::Set(DateTime(2024, 5, 22, 18, 0, 0));
  EXPECT_EQ(res.GetRewardBoxSprite(3), &grade3->sprBox) << "asked afresh at every call";
  EXPECT_EQ(res.GetRewardBoxSprite(99), nullptr);
}

TEST(MNRes, TheSeasonPassKeyAloneTakesItsSpringLookAndOnlyWhileTheSpringEventRuns) {
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.specData.event_list = std::vector<SpecEventList>{
      {.id = 1, .event_type = 1, .start_datetime = "05-01", .end_datetime = "05-20", .is_open = 1}};
  MNRes& res = MNRes::Instance();
  using Kind = GameEndInfo::EventType;
  // These refer to the entries inside the table, so the changes made through Find below show up in
  // them too.
  const EventSprite& season = *res.eventSpriteResources.Find(Kind::SeasonPass);
  const EventSprite& cookie = *res.eventSpriteResources.Find(Kind::PumblesCookie);
  // Without a spring picture in the shipped entry, the check during the event would meet the
  // fallback instead.
  ASSERT_TRUE(season.spingEventSprite);

  Clock::Set(DateTime(2024, 5, 15, 18, 0, 0));
  EXPECT_EQ(res.GetEventSprietData(Kind::SeasonPass), &season.spingEventSprite);
  EXPECT_EQ(res.GetEventSprietData(Kind::PumblesCookie), &cookie.sprite);
  // A season key without a spring look keeps its own.
  res.eventSpriteResources.Find(Kind::SeasonPass)->spingEventSprite = {};
  // The event is still running here, so only the empty spring picture can account for the ordinary
  // one.
  EXPECT_EQ(res.GetEventSprietData(Kind::SeasonPass), &season.sprite);
  // A spring picture goes back in before the clock leaves the event, so that the next check
  // depends on the date alone.
  res.eventSpriteResources.Find(Kind::SeasonPass)->spingEventSprite = Sprite::Load("emoji/🌷");
  Clock::Set(DateTime(2024, 5, 22, 18, 0, 0));
  EXPECT_EQ(res.GetEventSprietData(Kind::SeasonPass), &season.sprite);
  // Each kind needs both an entry in the table and a picture in it that is not empty.
  for (const Kind kind : {Kind::TalentShow, Kind::League, Kind::BlockCollect, Kind::Winning, Kind::BalloonCollect})
    EXPECT_TRUE(res.GetEventSprietData(kind) && *res.GetEventSprietData(kind)) << EnumName(kind);
}

TEST(MNRes, LookupsByEpisodeCharacterAndPositionGiveTheEntryOrNone) {
  MNRes& res = MNRes::Instance();
  const Sprite prop49 = Sprite::Load("ui/star");
  const Sprite prop50 = Sprite::Load("ui/coin");
  const Sprite prop51 = Sprite::Load("ui/heart");
  // Listed as 49, 51, 50 so that order and number disagree: a lookup by position, or one that took
  // the last entry for the 50th, would give the wrong picture.
  res.episodeProbData = {
      {.episode = 2,
       .info = {{.idx = 49, .sprite = prop49}, {.idx = 51, .sprite = prop51}, {.idx = 50, .sprite = prop50}}}};
  EXPECT_EQ(*res.GetEpisodeProbData(2, 49), prop49);
  // There is no entry 60, and since it lies past 50 it falls back to the picture of 50. An own
  // entry is looked for first, which is why 51 keeps its own. Number 3 has no entry and is below
  // 50, so it gets none.
  EXPECT_EQ(*res.GetEpisodeProbData(2, 60), prop50) << "props past the 50th show the 50th";
  EXPECT_EQ(*res.GetEpisodeProbData(2, 51), prop51) << "a story prop with a picture of its own shows it";
  EXPECT_EQ(res.GetEpisodeProbData(2, 3), nullptr);
  EXPECT_EQ(res.GetEpisodeProbData(3, 49), nullptr);

  CharSpineData pumble;
  pumble.spineAddressable = "Character/Pumble";
  // An animation listed here has a skeleton of its own; any other one uses the character's main
  // skeleton.
  pumble.animType = {{"Dance", {.spineAddressable = "Character/Pumble_Dance"}}};
  res.characterResources = {{CharacterType::Pumble, pumble}};
  EXPECT_EQ(res.GetSpineCharacterAddressable(CharacterType::Pumble, "Dance"), "Character/Pumble_Dance");
  EXPECT_EQ(res.GetSpineCharacterAddressable(CharacterType::Pumble, "Wave"), "Character/Pumble");
  // A character missing from the table gives no address at all, unlike an unknown animation of a
  // known character.
  EXPECT_EQ(res.GetSpineCharacterAddressable(CharacterType::Oskel, "Dance"), std::nullopt);
  EXPECT_TRUE(res.IsGetSpinCharacterData(CharacterType::Pumble, "Dance"));
  // Tells only whether the animation has an entry of its own, so it is false for "Wave" although
  // an address is still found for it.
  EXPECT_FALSE(res.IsGetSpinCharacterData(CharacterType::Pumble, "Wave"));
  EXPECT_EQ(res.GetSpriteCharacterTagData(CharacterType::Oskel), nullptr);
  EXPECT_EQ(ParseEnum<CharacterType>("Oskel"), CharacterType::Oskel);
  EXPECT_EQ(ParseEnum<CharacterType>("oskel"), std::nullopt) << "talker names match exactly";

  // With two colours, the valid numbers are 1 and 2; 0 and 3 fall outside on either side.
  res.sprBuildColor = {prop49, prop50};
  EXPECT_EQ(*res.GetBuildColor(1), prop49) << "colours count from 1";
  EXPECT_EQ(res.GetBuildColor(0), nullptr);
  EXPECT_EQ(res.GetBuildColor(3), nullptr);
  // Logos count from 0, unlike the colours above.
  res.sprLogoList = {prop49};
  EXPECT_EQ(*res.GetLogoSprite(0), prop49);
  EXPECT_EQ(res.GetLogoSprite(1), nullptr);

  res.dialogBgs = {{.sprBg = prop49}, {.sprBg = prop50}};
  // A background is found by the last part of its path or by the whole path. "heart" finds none,
  // because that picture is not in the list.
  EXPECT_EQ(*res.GetBgSprite("coin"), prop50);
  EXPECT_EQ(*res.GetBgSprite("ui/star"), prop49);
  EXPECT_EQ(res.GetBgSprite("heart"), nullptr);
  EXPECT_TRUE(res.GetLobbyEffectData(LobbyEffectType::Coin));
  EXPECT_TRUE(res.GetLobbyEffectData(LobbyEffectType::UnlockArea));
  EXPECT_FALSE(res.GetLobbyEffectData(LobbyEffectType::None)) << "a kind without an entry has no effect";
}

TEST(MNRes, ThePrincipalCastShipsWithItsPicturesAndASkeletonThatPlaysEveryMoodOfTheStage) {
  MNRes& res = MNRes::Instance();
  // What the title's background download records is all that the stage may load.
  const Task<> download =
      Tamblin::Larchway::ResourceManager::DownloadAllInBackgroundAsync(SceneFirstLoad::BackgroundLabels());
  // The loads below depend on what this download records, so the test stops if it has not finished
  // in time.
  ASSERT_TRUE(StepUntil([&] { return download.IsDone(); }, 1));
  // The stage plays a mood's "_start" once and then its "_idle"; Basic is the "normal" pair.
  constexpr const char* kMoods[] = {"normal", "smile", "sad",   "surprised", "angry",
                                    "worry",  "wink",  "shock", "blushing",  "content"};
  for (const CharacterType character : {CharacterType::Ravelle, CharacterType::Pumble, CharacterType::Oskel}) {
    SCOPED_TRACE(std::string(EnumName(character)));
    // One mood is enough to get the address; the skeleton behind it must then hold all ten moods
    // in both phases, which makes 20 animations for each character, such as "normal_start" and
    // "normal_idle".
    const std::optional<std::string> key = res.GetSpineCharacterAddressable(character, "Smile");
    ASSERT_TRUE(key);
    const Task<std::shared_ptr<const SkeletonData>> load = AddressableLoader::LoadCharacterAsync(*key);
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }, 1));
    const std::shared_ptr<const SkeletonData> skeleton = load.Result();
    ASSERT_TRUE(skeleton);
    for (const char* mood : kMoods)
      for (const char* phase : {"_start", "_idle"})
        EXPECT_TRUE(skeleton->FindAnimation(std::string(mood) + phase)) << mood << phase;
    EXPECT_TRUE(*res.GetSpriteCharacterProfileData(character));
    EXPECT_TRUE(*res.GetSpriteCharacterData(character));
    EXPECT_FALSE(res.GetSpriteCharacterTagData(character)->empty());
  }
}

TEST(MNRes, TextStylesFollowTheDevicesLanguageNotTheGames) {
  MNRes& res = MNRes::Instance();
  // The size serves as a label that shows which list a style came from.
  const auto styleOfSize = [](float size) {
    TextStyle style;
    style.size = size;
    return style;
  };
  res.fontData = {styleOfSize(1)};
  res.fontJanpan = {styleOfSize(2), styleOfSize(22)};
  res.fontGermany = {styleOfSize(3)};
  res.fontDataEnglish = {styleOfSize(4)};
  // The game's language stays English throughout, so a change of style can only come from the
  // device's language.
  ASSERT_TRUE(Localization::SetLanguage("en"));
  // Kept so that the device's language can be put back once the style checks are done.
  const std::string deviceLanguage = DeviceInfo::Current().language;
  // The plain list serves Korean, while French has no list of its own and falls back to the
  // English one.
  const std::pair<const char*, float> cases[] = {{"ko", 1}, {"ja", 2}, {"de", 3}, {"en", 4}, {"fr", 4}};
  for (const auto& [language, size] : cases) {
    DeviceInfo::Current().language = language;
    const TextStyle* style = res.ChangeMaterial(0);
    EXPECT_TRUE(style && style->size == size) << language;
  }
  DeviceInfo::Current().language = "ja";
  // The index picks within the language's list: the Japanese one has two styles, so 1 gives size
  // 22, while 2 and -1 are out of range and give null.
  EXPECT_TRUE(res.ChangeMaterial(1) && res.ChangeMaterial(1)->size == 22);
  EXPECT_EQ(res.ChangeMaterial(2), nullptr);
  EXPECT_EQ(res.ChangeMaterial(-1), nullptr);
  DeviceInfo::Current().language = deviceLanguage;

  EXPECT_EQ(&res.IngameResource(), &Pebblegrid::ObjectContainer::Shipped()) << "the game's own templates by default";
  const Pebblegrid::ObjectContainer own;
  res.ingameResource = &own;
  EXPECT_EQ(&res.IngameResource(), &own);
  // MNRes holds only the address of the local container, so it has to be cleared before that goes
  // out of scope.
  res.ingameResource = nullptr;
}

}  // namespace
