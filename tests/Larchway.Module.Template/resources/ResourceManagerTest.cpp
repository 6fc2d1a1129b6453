/*
 * Runs the resource manager against a scripted asset source that logs its calls, counts loads and
 * can hold or fail them. A background download first records the ids of what is on the device, and
 * a load gives null for anything not recorded. Loaded assets are then cached and shared until they
 * are released, so most tests record everything first and judge the cache by the load count. The
 * last test reads shipped files, which need no such record.
 */
#include "Larchway.Module.Template/resources/ResourceManager.h"

#include <gmock/gmock.h>

#include "Platform/animation/SkeletonData.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "support/platform/Frames.h"
#include "support/platform/ScriptedAssets.h"

namespace {

using Tamblin::Larchway::ResourceManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Two episode rooms that need a download, a character on the device, and one asset that two keys share.
struct ResourceManagerTest : testing::Test {
  ResourceManagerTest() {
    // Only the two episodes have a size. Characters has none, so it counts as already on the
    // device.
    assets.sizes["Episode_1"] = 4096;
    assets.sizes["Episode_2"] = 2048;
  }

  template <class T>
  T Await(const Task<T>& task) {
    // A failed expectation does not end the function, so Result is still called after the wait has
    // run out. It also passes on the exception of a failed task, which the failure tests rely on.
    EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, 1));
    return task.Result();
  }
  // Records all four ids, without which the loads in the later tests would give null.
  void RecordAll() { Await(ResourceManager::DownloadAllInBackgroundAsync({"Characters", "Episode_1", "Episode_2"})); }

  ScriptedAssets& assets = ScriptedAssets::Install();
  ResourceLocation room1 = assets.Add("Episodes/Episode_1/Room", AssetType::Text, {"Room_1", "Episode_1"});
  ResourceLocation room2 = assets.Add("Episodes/Episode_2/Room", AssetType::Text, {"Room_2", "Episode_2"});
  // Carries both the Characters and the Episode_1 key, so two of the downloads come across it, yet
  // it must be recorded once.
  ResourceLocation mia = assets.Add("Characters/Mia", AssetType::Text, {"Mia", "Characters", "Episode_1"});
  ResourceLocation prop = assets.Add("Episodes/Episode_1/Prop", AssetType::Template, {"Prop_1", "Episode_1"});
};

TEST_F(ResourceManagerTest, LoadsOnlyWhatTheBackgroundDownloadHasRecorded) {
  EXPECT_EQ(Await(ResourceManager::LoadAssetAsync<std::string>("Room_1")), nullptr);
  EXPECT_EQ(assets.loadCount, 0);

  // Looking up the entry creates it, and that holds this download until Complete is called.
  assets.heldDownloads["Episode_1"];
  const Task<> download = ResourceManager::DownloadAllInBackgroundAsync({"Characters", "Episode_1", "Episode_2"});
  // Sizes are asked for all three keys first; only the two with something to fetch are then
  // downloaded.
  EXPECT_THAT(assets.calls, ElementsAre("Initialize", "GetDownloadSize Characters", "GetDownloadSize Episode_1",
                                        "GetDownloadSize Episode_2", "DownloadDependencies Episode_1",
                                        "DownloadDependencies Episode_2"));
  // The character is on the device and recorded at once; the rooms wait for their content.
  EXPECT_TRUE(ResourceManager::IsDownloaded("Characters/Mia"));
  EXPECT_FALSE(ResourceManager::IsDownloaded("Episode_1"));
  // Only Episode_1 is held, but Room_2 cannot be loaded yet either.
  EXPECT_EQ(Await(ResourceManager::LoadAssetAsync<std::string>("Room_2")), nullptr);

  assets.heldDownloads["Episode_1"].Complete();
  Await(download);
  EXPECT_THAT(ResourceManager::DownloadedKeys(), ElementsAre("Characters/Mia", "Episodes/Episode_1/Room",
                                                             "Episodes/Episode_1/Prop", "Episodes/Episode_2/Room"));
  EXPECT_EQ(*Await(ResourceManager::LoadAssetAsync<std::string>("Room_2")), "Episodes/Episode_2/Room");
}

TEST_F(ResourceManagerTest, RecordsEveryLocationWithoutDownloadingWhenEverythingIsOnTheDevice) {
  assets.sizes.clear();
  RecordAll();
  EXPECT_THAT(assets.calls, testing::Not(testing::Contains(HasSubstr("DownloadDependencies"))));
  EXPECT_EQ(ResourceManager::DownloadedKeys().size(), 4u);
}

TEST_F(ResourceManagerTest, KeepsWhatWasRecordedWhenADownloadFails) {
  assets.heldDownloads["Episode_1"].Fail(std::make_exception_ptr(std::runtime_error("the server is gone")));
  // Held so that it is still open when the failure of Episode_1 ends the whole task.
  assets.heldDownloads["Episode_2"];
  const Task<> download = ResourceManager::DownloadAllInBackgroundAsync({"Characters", "Episode_1", "Episode_2"});
  EXPECT_THAT([&] { Await(download); }, ThrowsMessage<std::runtime_error>("the server is gone"));
  EXPECT_THAT(ResourceManager::DownloadedKeys(), ElementsAre("Characters/Mia"));
  // Finishing after the task has failed must not add anything to the record.
  assets.heldDownloads["Episode_2"].Complete();
  StepFrames(2);
  EXPECT_FALSE(ResourceManager::IsDownloaded("Episode_2"));
}

TEST_F(ResourceManagerTest, FindsRecordedIdsByAFragmentInTheSameLetterCase) {
  RecordAll();
  // A key counts as downloaded if it occurs anywhere in a recorded id: "Episode_1" is found in
  // "Episodes/Episode_1/Room", while "episode_1" differs in case and is not.
  for (const auto& [key, isDownloaded] : std::vector<std::pair<std::string, bool>>{
           {"Episode_1", true}, {"Mia", true}, {"Characters/Mia", true}, {"episode_1", false}, {"Episode_3", false}})
    EXPECT_EQ(ResourceManager::IsDownloaded(key), isDownloaded) << key;
}

TEST_F(ResourceManagerTest, SharesOneLoadBetweenRequestsInTheSameFrame) {
  RecordAll();
  // Keeps the first load open, so the second request arrives while it is still running and has to
  // wait for it.
  assets.holdsLoads = true;
  const Task<std::shared_ptr<const std::string>> first = ResourceManager::LoadAssetAsync<std::string>("Room_1");
  const Task<std::shared_ptr<const std::string>> second =
      ResourceManager::LoadAssetAsync<std::string>(AssetReference{"Room_1"});
  StepFrames(3);
  EXPECT_FALSE(second.IsDone());
  assets.FinishLoad();
  // Compares the pointers, so both requests must have received the same object and not two equal
  // texts.
  EXPECT_EQ(Await(first), Await(second));
  EXPECT_EQ(assets.loadCount, 1);

  // Later requests read the cache; one of another type gives null.
  EXPECT_EQ(Await(ResourceManager::LoadAssetAsync<std::string>(room1)), first.Result());
  // The cached text is found but is not a template, so the result is null and no second load is
  // started.
  EXPECT_EQ(Await(ResourceManager::LoadAssetAsync<Template>(room1)), nullptr);
  EXPECT_EQ(assets.loadCount, 1);
}

TEST_F(ResourceManagerTest, FailsAWaitingRequestWhenTheLoadItWaitedForFailed) {
  RecordAll();
  assets.holdsLoads = true;
  const Task<std::shared_ptr<const std::string>> first = ResourceManager::LoadAssetAsync<std::string>("Room_1");
  const Task<std::shared_ptr<const std::string>> second = ResourceManager::LoadAssetAsync<std::string>("Room_1");
  assets.FailLoad("the bundle is broken");
  EXPECT_THAT([&] { first.Result(); }, ThrowsMessage<std::runtime_error>("the bundle is broken"));
  // The waiting request fails with a message of its own; the cause is passed on only to the
  // request that started the load.
  EXPECT_THAT([&] { Await(second); }, ThrowsMessage<std::runtime_error>("Fail Load addressable from cached!"));

  // Nothing was cached, so the next request loads again.
  const Task<std::shared_ptr<const std::string>> third = ResourceManager::LoadAssetAsync<std::string>("Room_1");
  assets.FinishLoad();
  EXPECT_NE(Await(third), nullptr);
  EXPECT_EQ(assets.loadCount, 2);
}

TEST_F(ResourceManagerTest, RefusesAKeyThatDoesNotNameExactlyOneAssetOfTheType) {
  RecordAll();
  assets.Add("Characters/Mia_Sad", AssetType::Text, {"Mia"});
  // Three ways to miss: "Mia" now names two texts, "Nowhere" names nothing, and "Prop_1" names one
  // asset, but a template.
  for (const std::string key : {"Mia", "Nowhere", "Prop_1"}) {
    const std::string message = key + " is not single addressable!";
    EXPECT_THAT([&] { Await(ResourceManager::LoadAssetAsync<std::string>(key)); },
                ThrowsMessage<std::runtime_error>(message));
    EXPECT_THAT([&] { Await(ResourceManager::LoadAssetAsync<std::string>(AssetReference{key})); },
                ThrowsMessage<std::runtime_error>(message));
  }
  EXPECT_THAT([&] { Await(ResourceManager::InstantiateAddressableGameObjectAsync("Room_1", nullptr)); },
              ThrowsMessage<std::runtime_error>("Room_1 is not single addressable!"));
}

TEST_F(ResourceManagerTest, ReleasesByAssetOrByFragmentAndLoadsAgainAfterwards) {
  RecordAll();
  const auto roomOne = Await(ResourceManager::LoadAssetAsync<std::string>("Room_1"));
  const auto roomTwo = Await(ResourceManager::LoadAssetAsync<std::string>("Room_2"));
  const auto character = Await(ResourceManager::LoadAssetAsync<std::string>("Mia"));

  // Equal in content to the cached text but a different object. Release goes by the object, so
  // this one is not recognised.
  ResourceManager::Release(std::make_shared<const std::string>("Characters/Mia"));
  ResourceManager::Release<std::string>(nullptr);
  EXPECT_TRUE(assets.released.empty()) << "an asset that is not cached is not released";

  ResourceManager::ReleaseAll("Episode");
  ASSERT_EQ(assets.released.size(), 2u);
  EXPECT_EQ(assets.released[0]->As<std::string>(), roomOne.get());
  EXPECT_EQ(assets.released[1]->As<std::string>(), roomTwo.get());
  // The fragment is matched by case, so "characters" leaves "Characters/Mia" in the cache.
  ResourceManager::ReleaseAll("characters");
  EXPECT_EQ(assets.released.size(), 2u);

  ResourceManager::Release(character);
  EXPECT_EQ(assets.released.size(), 3u);
  // The first release took it out of the cache, so a second one does nothing.
  ResourceManager::Release(character);
  EXPECT_EQ(assets.released.size(), 3u);

  const int loads = assets.loadCount;
  Await(ResourceManager::LoadAssetAsync<std::string>("Room_1"));
  EXPECT_EQ(assets.loadCount, loads + 1);
}

TEST_F(ResourceManagerTest, CopiesATemplateUnderItsParentAndReleasesTheCopy) {
  Node& parent = Node::Create("Canvas");
  // The template is not recorded yet, so its load gives null; copying turns that into an exception
  // instead of passing the null on.
  EXPECT_THAT([&] { Await(ResourceManager::InstantiateAddressableGameObjectAsync(prop, parent)); },
              ThrowsMessage<std::invalid_argument>(HasSubstr("no template to copy")));

  RecordAll();
  const Ref<Node> first = Await(ResourceManager::InstantiateAddressableGameObjectAsync("Prop_1", parent));
  const Ref<Node> second = Await(ResourceManager::InstantiateAddressableGameObjectAsync(prop, parent));
  EXPECT_EQ(first->Parent(), &parent);
  EXPECT_NE(first.Get(), second.Get());
  // Both copies come from one cached template, whether asked for by key or by location.
  EXPECT_EQ(assets.loadCount, 1);

  ResourceManager::ReleaseGameObject(nullptr);
  ResourceManager::ReleaseGameObject(first);
  EXPECT_THAT(assets.calls, testing::Contains("ReleaseInstance Episodes/Episode_1/Prop"));
  // The released copy is gone once the frame has passed, while its sibling stays.
  StepFrames();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
}

TEST_F(ResourceManagerTest, ClearsTheDownloadCacheOfEveryKeyAndKeepsWhatIsLoaded) {
  RecordAll();
  Await(ResourceManager::LoadAssetAsync<std::string>("Room_1"));
  assets.calls.clear();
  Await(ResourceManager::ClearDownloadCacheAsync());
  // The keys of all locations are joined in the order they were added, without removing repeats,
  // so Episode_1 appears three times.
  EXPECT_THAT(assets.calls,
              ElementsAre("ClearDependencyCache Room_1,Episode_1,Room_2,Episode_2,Mia,Characters,Episode_1,Prop_1,"
                          "Episode_1",
                          "ClearBundleCache", "UpdateCatalogues"));
  EXPECT_TRUE(ResourceManager::IsDownloaded("Episode_1"));
  Await(ResourceManager::LoadAssetAsync<std::string>("Room_1"));
  // The count stays at one, because clearing the download cache touches neither the record nor the
  // loaded assets.
  EXPECT_EQ(assets.loadCount, 1);
}

TEST(ResourceManagerResourcesTest, LoadsShippedFilesButNothingOutsideTheContentFolder) {
  EXPECT_NE(ResourceManager::LoadResourcesAsync<Template>("board/frame").Result(), nullptr);
  EXPECT_NE(ResourceManager::LoadResourcesAsync<std::string>("settings.json").Result(), nullptr);
  // A missing file gives null, whereas a path that climbs out of the content folder throws.
  EXPECT_EQ(ResourceManager::LoadResourcesAsync<SkeletonData>("board/nothing").Result(), nullptr);
  EXPECT_THROW(ResourceManager::LoadResourcesAsync<std::string>("../bin/framework-tests").Result(),
               std::invalid_argument);
}

}  // namespace
