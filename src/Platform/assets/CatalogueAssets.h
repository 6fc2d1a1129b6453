#pragma once

#include <filesystem>
#include <map>

#include "Platform/assets/AssetCatalogue.h"
#include "Platform/assets/AssetSystem.h"

namespace Platform {

/// The asset system that the game runs on. Shipped files load from `content/`, built templates from the program, and
/// remote files from the folder "assets" in the data folder once they have been downloaded from the content server
/// (the setting `contentServerUrl`). A download is checked against the catalogue's size and hash before it replaces
/// anything.
///
/// The catalogue is `content/assets/catalogue.json`, unless an update has kept a newer one in the data folder.
class CatalogueAssets : public AssetSystem {
public:
  CatalogueAssets() = default;
  /// Starts from this catalogue in place of the shipped one.
  explicit CatalogueAssets(JsonReader shipped) : shipped(std::move(shipped)) {}

  /// Where the downloaded files are kept.
  static std::filesystem::path CacheFolder();

  Task<> Initialize() override;
  Task<std::vector<ResourceLocation>> LoadResourceLocations(std::string key, std::optional<AssetType> type) override;
  Task<AssetPtr> LoadAsset(ResourceLocation location) override;
  void Release(const AssetPtr& asset) override;
  void ReleaseInstance(Node& instance) override;
  Task<std::int64_t> GetDownloadSize(std::string key) override;
  Task<> DownloadDependencies(std::string key) override;
  std::vector<ResourceLocator> ResourceLocators() override;
  Task<> ClearDependencyCache(std::vector<std::string> keys) override;
  void ClearBundleCache() override;
  Task<bool> UpdateCatalogues() override;

private:
  struct Held {
    AssetPtr asset;
    int loads = 0;
  };

  const AssetCatalogue& Catalogue();
  /// The key's remote locations whose files are not complete on the device, each once.
  std::vector<ResourceLocation> Missing(const std::string& key);
  AssetPtr Read(const ResourceLocation& location) const;

  std::optional<JsonReader> shipped;
  std::optional<AssetCatalogue> catalogue;
  std::map<std::string, Held, std::less<>> held;
};

}  // namespace Platform
