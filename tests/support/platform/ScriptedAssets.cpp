/*
 * Answers asset requests from what a test has set up. Add registers locations,
 * LoadResourceLocations finds them by key, and LoadAsset builds a small asset from the location's
 * id. While `holdsLoads` is set, loads queue in `waiting` until FinishLoad or FailLoad ends them,
 * oldest first. Many of the other requests are noted in `calls`, in order, for the test to
 * compare.
 */
#include "support/platform/ScriptedAssets.h"

#include <algorithm>

#include "Platform/animation/SkeletonData.h"
#include "Platform/scene/Template.h"

ScriptedAssets& ScriptedAssets::Install() {
  auto made = std::make_unique<ScriptedAssets>();
  // Taken before the move empties `made`; from then on the asset system owns the object.
  ScriptedAssets& assets = *made;
  Assets::Install(std::move(made));
  return assets;
}

ResourceLocation ScriptedAssets::Add(std::string id, AssetType type, std::vector<std::string> keys) {
  // The first key becomes the primary one, and an empty list throws here. The keys are moved away
  // only after this line has read them.
  const ResourceLocation location{.internalId = std::move(id), .primaryKey = keys.at(0), .type = type};
  named.push_back({location, std::move(keys)});
  return location;
}

Task<> ScriptedAssets::Initialize() {
  calls.push_back("Initialize");
  co_return;
}

Task<std::vector<ResourceLocation>> ScriptedAssets::LoadResourceLocations(std::string key,
                                                                          std::optional<AssetType> type) {
  // A key that nothing was added under gives an empty list, not an error.
  std::vector<ResourceLocation> found;
  for (const Named& entry : named)
    if ((!type || entry.location.type == *type) && std::ranges::find(entry.keys, key) != entry.keys.end())
      found.push_back(entry.location);
  co_return found;
}

AssetPtr ScriptedAssets::Make(const ResourceLocation& location) {
  // The template's builder does nothing, so it adds nothing to the node it is given.
  if (location.type == AssetType::Template)
    return std::make_shared<const Asset>(location.internalId,
                                         std::make_shared<const Template>(location.internalId, [](Node&) {}));
  if (location.type == AssetType::SkeletonData) {
    // Its one bone carries the location's id, so that a test can tell which skeleton it got.
    auto skeleton = std::make_shared<SkeletonData>();
    skeleton->bones.push_back({.name = location.internalId});
    return std::make_shared<const Asset>(location.internalId, std::shared_ptr<const SkeletonData>(std::move(skeleton)));
  }
  return std::make_shared<const Asset>(location.internalId, std::make_shared<const std::string>(location.internalId));
}

Task<AssetPtr> ScriptedAssets::LoadAsset(ResourceLocation location) {
  // Counted before any holding, so loads that wait or fail are included.
  ++loadCount;
  if (!holdsLoads) co_return Make(location);
  // A copy, because the entry in `waiting` may move as others are added and is erased before its
  // load ends.
  const TaskSource<AssetPtr> done = waiting.emplace_back(Waiting{location, {}}).done;
  co_return co_await done.GetTask();
}

void ScriptedAssets::FinishLoad() {
  const Waiting oldest = waiting.at(0);
  // Erased before it is completed, as completing may resume the loader, which may ask for another
  // load and so change `waiting`.
  waiting.erase(waiting.begin());
  oldest.done.Complete(Make(oldest.location));
}

void ScriptedAssets::FailLoad(std::string message) {
  const Waiting oldest = waiting.at(0);
  waiting.erase(waiting.begin());
  oldest.done.Fail(std::make_exception_ptr(std::runtime_error(message)));
}

void ScriptedAssets::ReleaseInstance(Node& instance) {
  calls.push_back("ReleaseInstance " + instance.name);
  instance.Destroy();
}

Task<std::int64_t> ScriptedAssets::GetDownloadSize(std::string key) {
  calls.push_back("GetDownloadSize " + key);
  // A label without an entry needs no download and reports 0.
  const auto size = sizes.find(key);
  co_return size == sizes.end() ? 0 : size->second;
}

Task<> ScriptedAssets::DownloadDependencies(std::string key) {
  calls.push_back("DownloadDependencies " + key);
  if (const auto held = heldDownloads.find(key); held != heldDownloads.end()) co_await held->second.GetTask();
}

std::vector<ResourceLocator> ScriptedAssets::ResourceLocators() {
  ResourceLocator locator{.locatorId = "scripted"};
  // Keys are not made unique: a label shared by two locations is listed twice.
  for (const Named& entry : named) locator.keys.insert(locator.keys.end(), entry.keys.begin(), entry.keys.end());
  return {locator};
}

Task<> ScriptedAssets::ClearDependencyCache(std::vector<std::string> keys) {
  calls.push_back(fmt::format("ClearDependencyCache {}", fmt::join(keys, ",")));
  co_return;
}

Task<bool> ScriptedAssets::UpdateCatalogues() {
  calls.push_back("UpdateCatalogues");
  co_return false;
}
