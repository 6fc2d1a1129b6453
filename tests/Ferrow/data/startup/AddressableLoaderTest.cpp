/*
 * Checks the loader for episode rooms and characters against a scripted set of assets. A load
 * first tries the high quality address and then the low quality one, and the first bone's name
 * tells the test which asset it got. Loads finish over several frames, so the tests step the frame
 * loop until the task is done.
 */
#include "Ferrow/data/startup/AddressableLoader.h"

#include <gtest/gtest.h>

#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Platform/core/Task.h"
#include "support/platform/Frames.h"
#include "support/platform/ScriptedAssets.h"

namespace {

using Tamblin::Larchway::ResourceManager;

/// Episode 12's room in both qualities, episode 3's in low quality only, and a character in neither.
struct AddressableLoaderTest : testing::Test {
  // Registers the assets with their group labels and downloads those groups before each test, so
  // that a load does not depend on a download still running.
  AddressableLoaderTest() {
    assets.Add("HQ/Episode/Episode_12/Ep12_SkeletonData.asset", AssetType::SkeletonData,
               {"HQ/Episode/Episode_12/Ep12_SkeletonData.asset", "Episode_12"});
    assets.Add("LQ/Episode/Episode_12/Ep12_SkeletonData.asset", AssetType::SkeletonData,
               {"LQ/Episode/Episode_12/Ep12_SkeletonData.asset", "Episode_12"});
    assets.Add("LQ/Episode/Episode_3/Ep03_SkeletonData.asset", AssetType::SkeletonData,
               {"LQ/Episode/Episode_3/Ep03_SkeletonData.asset", "Episode_3"});
    assets.Add("HQ/Character/Mia", AssetType::SkeletonData, {"HQ/Character/Mia", "Characters"});
    Await(ResourceManager::DownloadAllInBackgroundAsync({"Characters", "Episode_3", "Episode_12"}));
  }

  template <class T>
  T Await(const Task<T>& task) {
    // Steps frames until the task ends and then takes its result. A failed task throws from
    // Result, which ends the test that awaited it.
    EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, 1));
    return task.Result();
  }
  static std::string NameOf(const std::shared_ptr<const SkeletonData>& skeleton) {
    return skeleton ? skeleton->bones.at(0).name : "none";
  }

  // This initializer runs before the constructor's body, so the scripted assets are in place by
  // the time it adds to them.
  ScriptedAssets& assets = ScriptedAssets::Install();
};

TEST_F(AddressableLoaderTest, TakesTheHighQualityRoomAndFallsBackToTheLowQualityOne) {
  // The folder has the plain number and the file a two-digit one, so episode 3 gives Episode_3 and
  // Ep03. The key carries no quality prefix because the same key is tried with both.
  EXPECT_EQ(AddressableLoader::EpisodeKey(3), "Episode/Episode_3/Ep03_SkeletonData.asset");
  EXPECT_EQ(NameOf(Await(AddressableLoader::LoadEpisodeAsync(12))), "HQ/Episode/Episode_12/Ep12_SkeletonData.asset");
  EXPECT_EQ(NameOf(Await(AddressableLoader::LoadEpisodeAsync(3))), "LQ/Episode/Episode_3/Ep03_SkeletonData.asset");
  EXPECT_EQ(NameOf(Await(AddressableLoader::LoadCharacterAsync("Character/Mia"))), "HQ/Character/Mia");
}

TEST_F(AddressableLoaderTest, AFailedLowQualityLoadIsTheCallers) {
  // Episode 7 is registered in neither quality, so the fallback fails too. The task is kept so
  // that its ending and its exception can be checked one after the other.
  const Task<std::shared_ptr<const SkeletonData>> load = AddressableLoader::LoadEpisodeAsync(7);
  EXPECT_TRUE(StepUntil([&] { return load.IsDone(); }, 1));
  EXPECT_ANY_THROW(load.Result());
}

TEST_F(AddressableLoaderTest, ReleasesByGroupAndKnowsWhatWasDownloaded) {
  const auto room = Await(AddressableLoader::LoadEpisodeAsync(12));
  const auto mia = Await(AddressableLoader::LoadCharacterAsync("Character/Mia"));
  AddressableLoader::UnloadAllEpisodeSkeletonDataAsset();
  // One release, for the room alone: the character loaded beside it stays until it is unloaded by
  // itself.
  EXPECT_EQ(assets.released.size(), 1u);
  AddressableLoader::UnloadSkeletonDataAsset(mia);
  EXPECT_EQ(assets.released.size(), 2u);

  EXPECT_TRUE(AddressableLoader::HasDownloadedAddressable("Episode_12"));
  EXPECT_FALSE(AddressableLoader::HasDownloadedAddressable("Episode_4"));
}

}  // namespace
