/*
 * Builds skeleton keys and passes loading, release and download queries to the resource manager.
 * Both the episode and the character loads end in one shared routine that adds the quality prefix,
 * so callers pass keys without one. The class keeps no state of its own.
 */
#include "Ferrow/data/startup/AddressableLoader.h"

#include <fmt/format.h>

#include "Larchway.Module.Template/resources/ResourceManager.h"

using Tamblin::Larchway::ResourceManager;

std::string AddressableLoader::EpisodeKey(int episode) {
  // The folder number is unpadded and the file number has at least two digits: 3 gives
  // "Episode_3/Ep03", and 12 gives "Episode_12/Ep12".
  return fmt::format("Episode/Episode_{0}/Ep{0:02}_SkeletonData.asset", episode);
}

Task<std::shared_ptr<const SkeletonData>> AddressableLoader::LoadEpisodeAsync(int episode) {
  co_return co_await LoadSkeletonDataAssetAsync(EpisodeKey(episode));
}

Task<std::shared_ptr<const SkeletonData>> AddressableLoader::LoadCharacterAsync(std::string addressable) {
  co_return co_await LoadSkeletonDataAssetAsync(std::move(addressable));
}

Task<std::shared_ptr<const SkeletonData>> AddressableLoader::LoadSkeletonDataAssetAsync(std::string addressable) {
  bool isHighQualityMissing = false;
  try {
    // The key is copied into the prefixed string rather than moved, since the fallback needs it
    // again.
    co_return co_await ResourceManager::LoadAssetAsync<SkeletonData>(std::string(kHighQualityPrefix) + addressable);
  } catch (const std::exception&) {
    // A co_await cannot stand in a handler, so the fallback follows it.
    isHighQualityMissing = true;
  }
  if (isHighQualityMissing)
    co_return co_await ResourceManager::LoadAssetAsync<SkeletonData>(std::string(kLowQualityPrefix) + addressable);
  co_return nullptr;
}

void AddressableLoader::UnloadSkeletonDataAsset(const std::shared_ptr<const SkeletonData>& asset) {
  ResourceManager::Release(asset);
}

// Matches by text in the key, so one call covers both quality forms.
void AddressableLoader::UnloadAllEpisodeSkeletonDataAsset() { ResourceManager::ReleaseAll("Episode"); }

void AddressableLoader::UnloadAllCharacterSkeletonDataAsset() { ResourceManager::ReleaseAll("Character"); }

bool AddressableLoader::HasDownloadedAddressable(std::string_view addressable) {
  return ResourceManager::IsDownloaded(addressable);
}
