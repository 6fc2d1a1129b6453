#pragma once

#include <set>

#include "Platform/Prelude.h"
#include "Platform/assets/AssetSystem.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Tamblin::Larchway {

/// The game's way to the large content that is not built in: the skeletons of the characters and of each episode's
/// room, and templates such as the toast's.
///
/// An asset is loaded once and cached under its location's internal id, so repeated and simultaneous requests share
/// one load. Only locations that the background download has recorded as present load; a request for any other gives
/// null. Failures end the task with an error: a key that does not name exactly one asset, a failed load, and a load
/// of the same asset that this one waited for and that failed.
class ResourceManager {
public:
  ResourceManager() = delete;

  template <class T>
  static Task<std::shared_ptr<const T>> LoadAssetAsync(std::string assetLabel) {
    co_return As<T>(co_await LoadLocationAsync(co_await SingleLocation(std::move(assetLabel), AssetTypeOf<T>())));
  }
  template <class T>
  static Task<std::shared_ptr<const T>> LoadAssetAsync(AssetReference assetRef) {
    co_return As<T>(
        co_await LoadLocationAsync(co_await SingleLocation(std::move(assetRef.runtimeKey), AssetTypeOf<T>())));
  }
  /// The cached load that the other two end in.
  template <class T>
  static Task<std::shared_ptr<const T>> LoadAssetAsync(ResourceLocation location) {
    co_return As<T>(co_await LoadLocationAsync(std::move(location)));
  }

  /// A copy of the template under `parent`, or in the active scene when that is null. The template stays cached.
  static Task<Ref<Node>> InstantiateAddressableGameObjectAsync(std::string assetLabel, Ref<Node> parent);
  static Task<Ref<Node>> InstantiateAddressableGameObjectAsync(AssetReference assetRef, Ref<Node> parent);
  static Task<Ref<Node>> InstantiateAddressableGameObjectAsync(ResourceLocation loc, Ref<Node> parent);

  /// Releases a cached asset; one that is not cached, or null, is left alone.
  template <class T>
  static void Release(const std::shared_ptr<const T>& asset) {
    if (asset) ReleaseFirst([&asset](const Asset& cached) { return cached.As<T>() == asset.get(); });
  }
  /// Releases every cached asset whose id holds `containKey`, in the same letter case. Copies made from them stay.
  static void ReleaseAll(std::string_view containKey);
  static void ReleaseGameObject(Node* go);

  /// Fetches the labels whose content is not on the device, and records every location of every label as present.
  /// Locations are recorded label by label as their content arrives; a failure ends it, keeping what was recorded.
  static Task<> DownloadAllInBackgroundAsync(std::vector<std::string> remoteLabels);
  /// Whether a recorded id holds `key`, in the same letter case.
  static bool IsDownloaded(std::string_view key);
  /// Forgets every downloaded file and asks for a newer catalogue. What is cached or recorded stays.
  static Task<> ClearDownloadCacheAsync();

  /// From the templates and skeletons that ship in `content/templates/`, or a text in `content/`; not cached. Null
  /// when there is no such file.
  template <class T>
  static Task<std::shared_ptr<const T>> LoadResourcesAsync(std::string resourceName) {
    co_return LoadResource<T>(resourceName);
  }

  /// The ids recorded as present, in the order they were recorded.
  static const std::vector<std::string>& DownloadedKeys();

private:
  struct State {
    /// In the order they were loaded.
    OrderedMap<std::string, AssetPtr> cachedObjects;
    std::set<std::string, std::less<>> runningOperationKeys;
    std::vector<Ref<Node>> instantiatedGameObjects;
    std::vector<std::string> downloadedKeys;
  };

  template <class T>
  static std::shared_ptr<const T> As(const AssetPtr& asset) {
    const T* value = asset ? asset->As<T>() : nullptr;
    return value ? std::shared_ptr<const T>(asset, value) : nullptr;
  }
  /// The one location of the key, or an error.
  static Task<ResourceLocation> SingleLocation(std::string key, std::optional<AssetType> type);
  static Task<AssetPtr> LoadLocationAsync(ResourceLocation location);
  static void ReleaseFirst(const std::function<bool(const Asset&)>& matches);
  static Task<> RecordLocations(std::string label);
  template <class T>
  static std::shared_ptr<const T> LoadResource(const std::string& resourceName);

  static inline ProcessState<State> state;
};

template <>
std::shared_ptr<const Template> ResourceManager::LoadResource(const std::string& resourceName);
template <>
std::shared_ptr<const SkeletonData> ResourceManager::LoadResource(const std::string& resourceName);
template <>
std::shared_ptr<const std::string> ResourceManager::LoadResource(const std::string& resourceName);

}  // namespace Tamblin::Larchway
