/*
 * Runs a catalogue of assets against an HTTP server on loopback: finding entries by key or label,
 * downloading and checking remote files, loading and releasing them, and taking a newer catalogue.
 * Tests usually put files on the server, start a task, step frames until it is done and then look
 * at the requested paths, the remaining download size or the cache. The tests expect an empty
 * download cache when they start.
 */
#include "Platform/assets/CatalogueAssets.h"

#include <gmock/gmock.h>

#include <mutex>

#include "Backend/HttpServer.h"
#include "Platform/Prelude.h"
#include "Platform/core/Task.h"
#include "Platform/net/Http.h"
#include "Platform/scene/Template.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

constexpr std::string_view kProp = R"({"name": "Prop", "children": [{"name": "Body"}]})";
constexpr std::string_view kPropSha = "a9a5fd7101e936694d7db3cb7c2573e62511f617963e156197229035c43a8b54";
constexpr std::string_view kStory = "Once upon a time";
constexpr std::string_view kStorySha = "e286222c229ec73b1bc520d88583191572ae0cbbaa66ea68053994a5e50ac87a";

// The extra text goes straight after the last entry, so it must begin with a comma. Sizes are
// taken from the texts themselves, but the hashes are constants and must be renewed when a text
// changes.
std::string Catalogue(int version = 1, std::string_view extra = "") {
  return fmt::format(R"({{"version": {}, "assets": [
    {{"key": "Episode_1/Prop", "labels": ["Episode_1"], "type": "Template", "source": "Remote",
      "id": "Episode 1/prop.json", "bytes": {}, "sha256": "{}"}},
    {{"key": "Episode_1/Story", "labels": ["Episode_1", "Stories"], "type": "Text", "source": "Remote",
      "id": "Episode 1/story.txt", "bytes": {}, "sha256": "{}"}},
    {{"key": "Settings", "labels": ["Episode_1"], "type": "Text", "source": "Content", "id": "settings.json"}}{}]}})",
                     version, kProp.size(), kPropSha, kStory.size(), kStorySha, extra);
}

/// A content server on loopback that serves a few files and notes the paths it was asked for.
class ContentServer {
public:
  // Port 0 lets the system pick a free port, which is why the setting is filled from the server's
  // own address afterwards.
  ContentServer()
      : http(0, [this](const Backend::Request& request) {
          // Requests are answered while the test may be calling Serve or Paths, so all three take
          // the same lock.
          const std::lock_guard lock(mutex);
          paths.push_back(request.path);
          const auto file = files.find(request.path);
          // The path is noted before the lookup, so requests that end in a 404 are listed too.
          return file == files.end() ? Backend::Reply{.status = 404} : Backend::Reply{.body = file->second};
        }) {
    Settings::Override("contentServerUrl", http.Url());
  }

  void Serve(std::string path, std::string body) {
    const std::lock_guard lock(mutex);
    files[std::move(path)] = std::move(body);
  }
  std::vector<std::string> Paths() {
    const std::lock_guard lock(mutex);
    return paths;
  }

private:
  std::mutex mutex;
  std::map<std::string, std::string> files;
  std::vector<std::string> paths;
  // Declared last, so it is built after the mutex, files and paths that its handler uses, and
  // destroyed before them.
  Backend::HttpServer http;
};

/// Runs frames until the task is done, holding each frame until the requests in flight have their replies.
template <class T>
T Settle(const Task<T>& task) {
  // Replies are waited for before the frame, so the frame can act on them. The count of 60 keeps a
  // task that never finishes from hanging the test.
  for (int frame = 0; frame < 60 && !task.IsDone(); ++frame) {
    Http::WaitUntilIdle();
    StepFrames();
  }
  // A task that failed throws its error here, which the tests of refused downloads rely on.
  return task.Result();
}

struct RemoteAssetsTest : testing::Test {
  RemoteAssetsTest() {
    // The server is asked for the encoded path, while the catalogue and the cache use the id with
    // a plain space.
    server.Serve("/Episode%201/prop.json", std::string(kProp));
    server.Serve("/Episode%201/story.txt", std::string(kStory));
  }

  ResourceLocation Only(std::string key) {
    const std::vector<ResourceLocation> found = assets.LoadResourceLocations(std::move(key), {}).Result();
    EXPECT_EQ(found.size(), 1u);
    // Throws when nothing was found, so a test stops here instead of going on with no location.
    return found.at(0);
  }

  // Comes before the assets because its constructor sets the server address, and so that it
  // outlives them.
  ContentServer server;
  CatalogueAssets assets{JsonReader::Parse(Catalogue(), "catalogue")};
};

TEST(AssetCatalogueTest, RefusesIdsThatLeaveTheirFolderAndRemoteFilesWithoutAHash) {
  // The ids climb out with "..", start at the root, or hide the climb behind a harmless first
  // folder. In the raw string the doubled backslashes reach the JSON reader, which turns them into
  // single ones, so the Windows separator is covered too. The last entry has a size but no hash.
  for (const std::string_view entry : {
           R"("source": "Content", "id": "../settings.json")",
           R"("source": "Content", "id": "/etc/passwd")",
           R"("source": "Remote", "id": "a/../../b", "bytes": 1, "sha256": "00")",
           R"("source": "Remote", "id": "a\\..\\b", "bytes": 1, "sha256": "00")",
           R"("source": "Content", "id": "")",
           R"("source": "Remote", "id": "a.txt", "bytes": 16)",
       }) {
    const std::string json = fmt::format(R"({{"assets": [{{"key": "k", "type": "Text", {}}}]}})", entry);
    EXPECT_THROW(AssetCatalogue::Read(JsonReader::Parse(json, "catalogue")), FormatError) << entry;
  }
}

TEST_F(RemoteAssetsTest, ResolvesKeysAndLabelsOptionallyOfOneType) {
  const auto ids = [this](std::string key, std::optional<AssetType> type) {
    std::vector<std::string> found;
    for (const ResourceLocation& location : assets.LoadResourceLocations(std::move(key), type).Result())
      found.push_back(location.internalId);
    return found;
  };
  // A label gives its entries in the order of the catalogue, whatever their source. An unknown
  // key, or a type that no entry has, gives an empty list and no error.
  EXPECT_THAT(ids("Episode_1", {}), ElementsAre("Episode 1/prop.json", "Episode 1/story.txt", "settings.json"));
  EXPECT_THAT(ids("Episode_1", AssetType::Text), ElementsAre("Episode 1/story.txt", "settings.json"));
  EXPECT_THAT(ids("Stories", AssetType::Template), ElementsAre());
  EXPECT_THAT(ids("Nowhere", {}), ElementsAre());
  // Each entry adds its key and then its labels, and a name already listed is not repeated:
  // Episode_1 appears once although three entries carry it.
  EXPECT_THAT(assets.ResourceLocators().at(0).keys,
              ElementsAre("Episode_1/Prop", "Episode_1", "Episode_1/Story", "Stories", "Settings"));
}

TEST_F(RemoteAssetsTest, DownloadsALabelsRemoteFilesOverHttpAndThenLoadsThem) {
  const ResourceLocation story = Only("Episode_1/Story");
  EXPECT_EQ(assets.GetDownloadSize("Episode_1").Result(), std::ssize(kProp) + std::ssize(kStory));
  // Content files come with the program, so they add nothing to the download size.
  EXPECT_EQ(assets.GetDownloadSize("Settings").Result(), 0);
  // Loading does not start a download by itself: a remote file has to be fetched first.
  EXPECT_THAT([&] { assets.LoadAsset(story).Result(); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("not downloaded")));

  const Task<> download = assets.DownloadDependencies("Episode_1");
  EXPECT_FALSE(download.IsDone());
  Settle(download);
  // The two downloads start together, so either may reach the server first.
  EXPECT_THAT(server.Paths(), UnorderedElementsAre("/Episode%201/prop.json", "/Episode%201/story.txt"));
  EXPECT_EQ(assets.GetDownloadSize("Episode_1").Result(), 0);
  EXPECT_EQ(Files::Read(CatalogueAssets::CacheFolder() / "Episode 1/story.txt"), std::string(kStory));

  const AssetPtr text = assets.LoadAsset(story).Result();
  EXPECT_EQ(*text->As<std::string>(), kStory);
  // Asking for the wrong type gives null and does not throw.
  EXPECT_EQ(text->As<Template>(), nullptr);
  const AssetPtr prop = assets.LoadAsset(Only("Episode_1/Prop")).Result();
  EXPECT_TRUE(prop->As<Template>()->Instantiate().Find("Body"));

  // Nothing is fetched twice.
  Settle(assets.DownloadDependencies("Episode_1"));
  EXPECT_EQ(server.Paths().size(), 2u);
}

TEST_F(RemoteAssetsTest, DownloadsFromTheAddressThatTheTransformsGiveInTheirOrder) {
  server.Serve("/mirror/Episode%201/story.txt", std::string(kStory));
  const auto replace = [](std::string from, std::string to) {
    return [from, to](std::string address) {
      const size_t found = address.find(from);
      return found == std::string::npos ? address : address.replace(found, from.size(), to);
    };
  };
  Assets::AddAddressTransform(replace("/Episode%201/", "/moved/Episode%201/"));
  // Works on the result of the first transform. In the other order it would find no "/moved/" to
  // replace, and the request would go to a path that the server does not have.
  Assets::AddAddressTransform(replace("/moved/", "/mirror/"));
  Settle(assets.DownloadDependencies("Stories"));
  EXPECT_THAT(server.Paths(), ElementsAre("/mirror/Episode%201/story.txt"));
  EXPECT_EQ(assets.GetDownloadSize("Stories").Result(), 0);
}

TEST_F(RemoteAssetsTest, RefusesADownloadThatIsNotTheCataloguesFileAndKeepsNothingOfIt) {
  // As long as the real story, 16 bytes, so only the hash can tell them apart.
  server.Serve("/Episode%201/story.txt", "Once upon a tide");
  EXPECT_THAT([&] { Settle(assets.DownloadDependencies("Stories")); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("not the file that the catalogue names")));
  EXPECT_FALSE(Files::Read(CatalogueAssets::CacheFolder() / "Episode 1/story.txt"));

  // Begins with the right 16 bytes but goes on after them, so a matching start is not enough.
  server.Serve("/Episode%201/story.txt", std::string(kStory) + " there was more");
  EXPECT_THROW(Settle(assets.DownloadDependencies("Stories")), std::runtime_error);
  EXPECT_EQ(assets.GetDownloadSize("Stories").Result(), std::ssize(kStory));

  // Set after the assets were built and still obeyed, so the address is looked up when a download
  // needs it.
  Settings::Override("contentServerUrl", "");
  EXPECT_THAT([&] { Settle(assets.DownloadDependencies("Stories")); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("no content server is set")));
}

TEST_F(RemoteAssetsTest, ForgetsDownloadsByKeyOrAltogether) {
  Settle(assets.DownloadDependencies("Episode_1"));
  Settle(assets.ClearDependencyCache({"Stories"}));
  // Only the story is forgotten. The prop shares the label Episode_1 with it but does not carry
  // Stories, so it stays in the cache.
  EXPECT_EQ(assets.GetDownloadSize("Episode_1").Result(), std::ssize(kStory));
  assets.ClearBundleCache();
  EXPECT_EQ(assets.GetDownloadSize("Episode_1").Result(), std::ssize(kProp) + std::ssize(kStory));
}

TEST_F(RemoteAssetsTest, SharesALoadedAssetUntilItIsReleasedAsOftenAsItWasLoaded) {
  const ResourceLocation settings = Only("Settings");
  const AssetPtr first = assets.LoadAsset(settings).Result();
  EXPECT_EQ(assets.LoadAsset(settings).Result(), first);
  // Two loads and one release leave one use, so the next load still finds the same asset. That
  // load makes it two again, and the two releases after it bring the count to zero.
  assets.Release(first);
  EXPECT_EQ(assets.LoadAsset(settings).Result(), first);
  assets.Release(first);
  assets.Release(first);
  EXPECT_NE(assets.LoadAsset(settings).Result(), first);
}

TEST_F(RemoteAssetsTest, LoadsNothingFromOutsideItsFoldersEvenByAHandMadeLocation) {
  for (const AssetSource source : {AssetSource::Content, AssetSource::Remote}) {
    const ResourceLocation outside{.internalId = "../settings.json", .type = AssetType::Text, .source = source};
    // The check on reading a catalogue does not see a location filled in by hand, so loading makes
    // its own and throws a different type of error.
    EXPECT_THROW(assets.LoadAsset(outside).Result(), std::invalid_argument);
  }
}

TEST_F(RemoteAssetsTest, TakesANewerCatalogueFromTheServerAndKeepsItForTheNextStart) {
  const std::string extra =
      R"(, {"key": "Episode_2/Story", "type": "Text", "source": "Remote", "id": "story2.txt", "bytes": 16,
            "sha256": "e286222c229ec73b1bc520d88583191572ae0cbbaa66ea68053994a5e50ac87a"})";
  // The extra entry alone does not make it newer: the version decides, and 1 is what the assets
  // already have.
  server.Serve("/catalogue.json", Catalogue(1, extra));
  EXPECT_FALSE(Settle(assets.UpdateCatalogues())) << "not newer";

  server.Serve("/catalogue.json", Catalogue(2, R"(, {"key": "x", "type": "Text", "id": "../../escape"})"));
  // A bad entry rejects the whole catalogue, reported as false and not thrown. Its version must
  // not be remembered either, or the good version 2 below would be turned down as not newer.
  EXPECT_FALSE(Settle(assets.UpdateCatalogues()));

  server.Serve("/catalogue.json", Catalogue(2, extra));
  EXPECT_TRUE(Settle(assets.UpdateCatalogues()));
  EXPECT_EQ(assets.GetDownloadSize("Episode_2/Story").Result(), 16);
  // Built from the old version 1 again, yet it knows the new story, so the stored catalogue wins
  // over an older one passed in.
  CatalogueAssets restarted(JsonReader::Parse(Catalogue(), "catalogue"));
  EXPECT_EQ(restarted.GetDownloadSize("Episode_2/Story").Result(), 16);

  Settings::Override("contentServerUrl", "");
  EXPECT_FALSE(Settle(assets.UpdateCatalogues()));
}

TEST(CatalogueAssetsTest, ShipsTheToastTemplateAsABuiltAsset) {
  const std::vector<ResourceLocation> found =
      Assets::System().LoadResourceLocations("UISimpleAlert.prefab", AssetType::Template).Result();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].source, AssetSource::Built);
  // Built assets, like content files, need no download.
  EXPECT_EQ(Assets::System().GetDownloadSize("Interface").Result(), 0);
}

}  // namespace
