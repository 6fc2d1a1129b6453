/*
 * Loads assets by two separate ways. Addressable assets go through the asset system:
 * `DownloadAllInBackgroundAsync` records the ids that are on the device, `LoadLocationAsync` loads
 * only recorded ids and caches them, and the instantiate overloads copy a template from that
 * cache. The `LoadResource` specialisations read straight from the content folder and touch none
 * of this state. The recorded ids, the cache, the running loads and the list of copies are shared
 * through `state`, so a download has to record an id before its first load.
 */
#include "Larchway.Module.Template/resources/ResourceManager.h"

#include <algorithm>

#include "Platform/animation/SkeletonData.h"
#include "Platform/storage/Content.h"

namespace Tamblin::Larchway {
namespace {

/// A resource name is a path in `content/`, and must stay there.
std::string ContentPath(std::string_view folder, const std::string& resourceName, std::string_view extension) {
  // The whole name is checked, including what follows a `#`. That part is then cut from the path:
  // "a/b#c" with folder "templates/" and extension ".json" gives "templates/a/b.json". A name
  // without `#` is kept whole.
  if (!IsContainedPath(resourceName))
    throw std::invalid_argument(fmt::format("\"{}\" is not a resource", resourceName));
  return fmt::format("{}{}{}", folder, resourceName.substr(0, resourceName.find('#')), extension);
}

}  // namespace

Task<ResourceLocation> ResourceManager::SingleLocation(std::string key, std::optional<AssetType> type) {
  const std::vector<ResourceLocation> locations = co_await Assets::System().LoadResourceLocations(key, type);
  // No match is as much an error as several, so `front` always has an element to return.
  if (locations.size() != 1) throw std::runtime_error(fmt::format("{} is not single addressable!", key));
  co_return locations.front();
}

Task<AssetPtr> ResourceManager::LoadLocationAsync(ResourceLocation location) {
  const std::string id = location.internalId;
  // An id that was never recorded gives null, not an exception; callers must test for it.
  if (std::ranges::find(state->downloadedKeys, id) == state->downloadedKeys.end()) co_return nullptr;
  if (const AssetPtr* cached = state->cachedObjects.Find(id)) co_return *cached;

  // Another call is already loading this id, so this one waits for it instead of loading twice. If
  // that load threw or gave up its entry, the cache is empty and the waiter throws in turn.
  if (state->runningOperationKeys.contains(id)) {
    co_await Until([id] { return !state->runningOperationKeys.contains(id); });
    if (const AssetPtr* cached = state->cachedObjects.Find(id)) co_return *cached;
    throw std::runtime_error("Fail Load addressable from cached!");
  }

  state->runningOperationKeys.insert(id);
  AssetPtr asset;
  try {
    asset = co_await Assets::System().LoadAsset(std::move(location));
  } catch (...) {
    // The key must go on failure too, or waiters would never wake and later calls would wait as
    // well.
    state->runningOperationKeys.erase(id);
    throw;
  }
  // Cached before the key is erased, because waiters take the missing key as their sign to look in
  // the cache.
  state->cachedObjects[id] = asset;
  state->runningOperationKeys.erase(id);
  co_return asset;
}

Task<Ref<Node>> ResourceManager::InstantiateAddressableGameObjectAsync(std::string assetLabel, Ref<Node> parent) {
  co_return co_await InstantiateAddressableGameObjectAsync(
      co_await SingleLocation(std::move(assetLabel), AssetType::Template), parent);
}

Task<Ref<Node>> ResourceManager::InstantiateAddressableGameObjectAsync(AssetReference assetRef, Ref<Node> parent) {
  co_return co_await InstantiateAddressableGameObjectAsync(
      co_await SingleLocation(std::move(assetRef.runtimeKey), AssetType::Template), parent);
}

Task<Ref<Node>> ResourceManager::InstantiateAddressableGameObjectAsync(ResourceLocation loc, Ref<Node> parent) {
  // Noted before the wait: afterwards a null parent alone could not tell a caller who gave none
  // from a parent destroyed meanwhile.
  const bool isUnderParent = parent != nullptr;
  const std::string id = loc.internalId;
  AssetPtr asset;
  // A cached asset is used directly, without the check against the recorded ids that
  // `LoadLocationAsync` makes.
  if (const AssetPtr* cached = state->cachedObjects.Find(id))
    asset = *cached;
  else
    asset = co_await LoadLocationAsync(std::move(loc));

  const Template* made = asset ? asset->As<Template>() : nullptr;
  // Also reached when the id was not recorded as downloaded, since the load then yields null.
  if (!made) throw std::invalid_argument(fmt::format("{}: there is no template to copy", id));
  // The parent may have gone while the template loaded.
  if (isUnderParent && !parent) throw std::runtime_error(fmt::format("{}: the parent is gone", id));
  Node& copy = made->Instantiate(parent);
  state->instantiatedGameObjects.emplace_back(copy);
  co_return Ref<Node>(copy);
}

void ResourceManager::ReleaseFirst(const std::function<bool(const Asset&)>& matches) {
  for (const auto& [id, asset] : state->cachedObjects) {
    if (!asset || !matches(*asset)) continue;
    // This copy keeps the asset alive once its cache entry is erased. The erase also upsets the
    // iteration, so the method returns right after the release.
    const AssetPtr released = asset;
    state->cachedObjects.erase(std::string(id));
    Assets::System().Release(released);
    return;
  }
}

void ResourceManager::ReleaseAll(std::string_view containKey) {
  // The ids are copied first, so that erasing entries does not disturb a walk over the map.
  // Matching is by substring: "shop" releases both "ui/shop" and "shop_icons".
  std::vector<std::string> ids;
  for (const auto& [id, asset] : state->cachedObjects) ids.push_back(id);
  for (const std::string& id : ids) {
    if (id.find(containKey) == std::string::npos) continue;
    const AssetPtr released = *state->cachedObjects.Find(id);
    state->cachedObjects.erase(id);
    Assets::System().Release(released);
  }
}

void ResourceManager::ReleaseGameObject(Node* go) {
  if (!go) return;
  std::erase_if(state->instantiatedGameObjects, [go](const Ref<Node>& made) { return made.Get() == go; });
  Assets::System().ReleaseInstance(*go);
}

Task<> ResourceManager::RecordLocations(std::string label) {
  // Appends without looking for duplicates; `DownloadAllInBackgroundAsync` removes them at its
  // end.
  for (const ResourceLocation& location : co_await Assets::System().LoadResourceLocations(label))
    state->downloadedKeys.push_back(location.internalId);
}

Task<> ResourceManager::DownloadAllInBackgroundAsync(std::vector<std::string> remoteLabels) {
  AssetSystem& assets = Assets::System();
  co_await assets.Initialize();

  std::vector<Task<std::int64_t>> sizeQueries;
  for (const std::string& label : remoteLabels) sizeQueries.push_back(assets.GetDownloadSize(label));
  std::vector<std::int64_t> sizes;
  // Awaited in label order, so that `sizes[i]` belongs to `remoteLabels[i]` below.
  for (const Task<std::int64_t>& query : sizeQueries) sizes.push_back(co_await query);

  // Every download starts before any is awaited; content already on the device is recorded at once.
  std::vector<std::pair<std::string, Task<>>> downloads;
  for (size_t i = 0; i < remoteLabels.size(); ++i) {
    if (sizes[i] != 0)
      downloads.emplace_back(remoteLabels[i], assets.DownloadDependencies(remoteLabels[i]));
    else
      co_await RecordLocations(remoteLabels[i]);
  }
  for (const auto& [label, download] : downloads) {
    co_await download;
    co_await RecordLocations(label);
  }

  // Keeps the first of equal ids in order: a, b, a becomes a, b. The strings are moved out of the
  // shared list, so no wait may come between this loop and the assignment after it.
  std::vector<std::string> distinct;
  for (std::string& id : state->downloadedKeys)
    if (std::ranges::find(distinct, id) == distinct.end()) distinct.push_back(std::move(id));
  state->downloadedKeys = std::move(distinct);
}

bool ResourceManager::IsDownloaded(std::string_view key) {
  // A substring test: "ui/shop" is also found in "ui/shop_big".
  return std::ranges::any_of(state->downloadedKeys,
                             [key](const std::string& id) { return id.find(key) != std::string::npos; });
}

Task<> ResourceManager::ClearDownloadCacheAsync() {
  AssetSystem& assets = Assets::System();
  for (const ResourceLocator& locator : assets.ResourceLocators()) co_await assets.ClearDependencyCache(locator.keys);
  assets.ClearBundleCache();
  // It runs on by itself; nobody waits for a newer catalogue.
  [[maybe_unused]] const Task<bool> update = assets.UpdateCatalogues();
}

const std::vector<std::string>& ResourceManager::DownloadedKeys() { return state->downloadedKeys; }

template <>
std::shared_ptr<const Template> ResourceManager::LoadResource(const std::string& resourceName) {
  // A missing file gives null, while a name that leads out of the content folder throws. Only the
  // part before `#` is tested for existence; the loader gets the full name.
  if (!Content::Exists(ContentPath("templates/", resourceName, ".json"))) return nullptr;
  return std::make_shared<const Template>(Template::Load(resourceName));
}

template <>
std::shared_ptr<const SkeletonData> ResourceManager::LoadResource(const std::string& resourceName) {
  if (!Content::Exists(ContentPath("templates/", resourceName, ".json"))) return nullptr;
  return SkeletonData::Load(resourceName);
}

template <>
std::shared_ptr<const std::string> ResourceManager::LoadResource(const std::string& resourceName) {
  // No folder or extension is added here, so the name must carry its own, as in "texts/intro.txt".
  const std::string path = ContentPath("", resourceName, "");
  if (!Content::Exists(path)) return nullptr;
  return std::make_shared<const std::string>(Content::Read(path));
}

}  // namespace Tamblin::Larchway
