// The job rows against the rooms they build: a look, a touch point or a loop that a row names and its room lacks plays
// nothing, and a look the room has that no row offers is never seen.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Text.h"
#include "Platform/render/Sprite.h"
#include "support/platform/Driver.h"

namespace {

std::vector<int> Entries(const SpecText& text) {
  return BaseSpineManager::ListEntries(text ? std::string_view(*text) : std::string_view());
}

/// What is wrong between one room job and its room, one line for each fault.
std::vector<std::string> Disagreements(const SpecEpisodeJobData& job, const SkeletonData& room, int swatches) {
  std::vector<std::string> faults;
  const int prop = job.prob_id;
  const std::string where = fmt::format("episode {} prop {}", job.episode_id, prop);
  const auto has = [&room](const std::string& name) { return room.FindAnimation(name) != nullptr; };
  int looks = 0;
  while (room.skins.Find(BaseSpineManager::SkinName(prop, looks + 1))) ++looks;
  if (looks == 0) faults.push_back(where + ": the room has no such prop");
  if (job.prob_variation != (looks > 1 ? looks : 0))
    faults.push_back(fmt::format("{}: {} looks in the row, {} in the room", where, job.prob_variation, looks));
  for (const std::string& piece : Text::Split(job.prob_variation_color.value_or(""), ',', Text::Empties::Skip))
    if (const int colour = std::atoi(piece.c_str()); colour < 1 || colour > swatches)
      faults.push_back(fmt::format("{}: colour {} has no swatch", where, colour));
  if (!has(BaseSpineManager::BuildAnimationName(prop))) faults.push_back(where + ": no build animation");
  const std::string stem = fmt::format("LV0{}_01_0", prop);
  const auto touch = Entries(job.touch);
  const auto click = Entries(job.click);
  for (const int point : touch) {
    const std::string name = fmt::format("{}{}", stem, point);
    if (!has(name + "_touch") && !has(name + "_on") && !has(name + "_dialog"))
      faults.push_back(fmt::format("{}: touch point {} plays nothing", where, point));
  }
  for (const int point : click)
    if (!has(fmt::format("{}{}_click", stem, point)))
      faults.push_back(fmt::format("{}: click point {} plays nothing", where, point));
  for (const int loop : Entries(job.idle_anim)) {
    const std::string name = fmt::format("{}{}", stem, loop);
    if (!has(name + "_idle") && !has(name + "_on"))
      faults.push_back(fmt::format("{}: idle loop {} plays nothing", where, loop));
  }
  for (const int loop : Entries(job.loop))
    if (std::ranges::find(touch, loop) == touch.end())
      faults.push_back(fmt::format("{}: loop {} is no touch point", where, loop));
  // A point the room can play that the row never offers.
  for (int point = 1; point <= 9; ++point) {
    const std::string name = fmt::format("{}{}", stem, point);
    const bool offered =
        std::ranges::find(touch, point) != touch.end() || std::ranges::find(click, point) != click.end();
    if (!offered && (has(name + "_touch") || has(name + "_on") || has(name + "_click") || has(name + "_dialog")))
      faults.push_back(fmt::format("{}: point {} is never offered", where, point));
  }
  return faults;
}

TEST(EpisodeContent, EveryRoomJobOffersWhatItsRoomCanShowAndNothingElse) {
  Driver driver([] {});
  SpecDataManager::Instance().LoadLocalSpecData();
  int swatches = 0;
  while (MNRes::Instance().GetBuildColor(swatches + 1)) ++swatches;
  ASSERT_GT(swatches, 0);
  std::vector<std::string> faults;
  for (int episode = 1; episode <= 3; ++episode) {
    const auto room = SkeletonData::Load(fmt::format("rooms/episode{}", episode));
    ASSERT_TRUE(room);
    for (const SpecEpisodeJobData& job : SpecDataManager::Instance().GetEpisodeJobSpecList(episode))
      if (job.prob_id >= 1 && job.prob_id <= 49)
        std::ranges::move(Disagreements(job, *room, swatches), std::back_inserter(faults));
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST(EpisodeContent, ADisagreementIsNamed) {
  Driver driver([] {});
  const auto room = SkeletonData::Load("rooms/episode1");
  ASSERT_TRUE(room);
  SpecEpisodeJobData lamp;
  lamp.episode_id = 1;
  lamp.prob_id = 3;
  lamp.prob_variation = 2;
  lamp.prob_variation_color = "4,13";
  lamp.touch = "0";
  lamp.click = "1";  // a click the lamp lacks, where its switch is a touch point
  lamp.idle_anim = "0";
  lamp.loop = "2";
  EXPECT_EQ(Disagreements(lamp, *room, 12),
            (std::vector<std::string>{
                "episode 1 prop 3: 2 looks in the row, 3 in the room", "episode 1 prop 3: colour 13 has no swatch",
                "episode 1 prop 3: click point 1 plays nothing", "episode 1 prop 3: loop 2 is no touch point"}));
}

TEST(EpisodeContent, EveryStoryCharacterIsDrawnWithAPictureAndEveryMoodTheLinesCanAskFor) {
  Driver driver([] {});
  const Task<> fetch = Tamblin::Larchway::ResourceManager::DownloadAllInBackgroundAsync({"Characters"});
  driver.WaitUntil([&] { return fetch.IsDone(); }, 10);
  std::vector<std::string> faults;
  for (const auto& character : kEnumMembers<CharacterType>) {
    const std::string who(character.name);
    const std::optional<std::string> key = MNRes::Instance().GetSpineCharacterAddressable(character.value, "");
    const Sprite* picture = MNRes::Instance().GetSpriteCharacterProfileData(character.value);
    if (!key || !picture || !*picture) {
      faults.push_back(who + ": no entry or no picture");
      continue;
    }
    const Task<std::shared_ptr<const SkeletonData>> load = AddressableLoader::LoadCharacterAsync(*key);
    driver.WaitUntil([&] { return load.IsDone(); }, 10);
    const std::shared_ptr<const SkeletonData> skeleton = load.Result();
    if (!skeleton) {
      faults.push_back(who + ": no skeleton");
      continue;
    }
    for (const auto& mood : kEnumMembers<AnimationType>) {
      const std::string base = mood.value == AnimationType::Basic ? "normal" : Text::ToLower(mood.name);
      if (!skeleton->FindAnimation(base + "_start") || !skeleton->FindAnimation(base + "_idle"))
        faults.push_back(fmt::format("{}: no {}", who, base));
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
