#pragma once

#include <functional>

#include "Platform/assets/Asset.h"
#include "Platform/core/Task.h"

namespace Platform {

class Node;

/// The large content that is not built into the program: it resolves keys and labels to locations, loads assets from
/// them, and downloads and forgets the remote files that they need. `CatalogueAssets` is the one the game runs on; a
/// test may install another.
///
/// Everything runs on the main thread. Tasks that fail carry the fault as their error.
class AssetSystem {
public:
  virtual ~AssetSystem() = default;

  /// Reads the catalogue. The other operations call it themselves when need be.
  virtual Task<> Initialize() = 0;
  /// The locations that a key or label names, in the catalogue's order; all of them, or those of one type. A key that
  /// the catalogue does not know names none.
  virtual Task<std::vector<ResourceLocation>> LoadResourceLocations(std::string key,
                                                                    std::optional<AssetType> type = std::nullopt) = 0;
  /// The same location gives the same asset until it is released as often as it was loaded.
  virtual Task<AssetPtr> LoadAsset(ResourceLocation location) = 0;
  virtual void Release(const AssetPtr& asset) = 0;
  /// Destroys a node that was made from a loaded template.
  virtual void ReleaseInstance(Node& instance) = 0;

  /// How many bytes the key's remote files still need: 0 when everything is on the device.
  virtual Task<std::int64_t> GetDownloadSize(std::string key) = 0;
  /// Fetches the key's remote files that are not on the device yet.
  virtual Task<> DownloadDependencies(std::string key) = 0;
  virtual std::vector<ResourceLocator> ResourceLocators() = 0;
  /// Forgets the downloaded files of these keys, so that they are fetched again.
  virtual Task<> ClearDependencyCache(std::vector<std::string> keys) = 0;
  /// Forgets every downloaded file.
  virtual void ClearBundleCache() = 0;
  /// Asks the content server for a newer catalogue and keeps it for the next start. Gives whether there was one; a
  /// server that cannot be reached is no error.
  virtual Task<bool> UpdateCatalogues() = 0;
};

namespace Assets {

/// The installed system, or a `CatalogueAssets` on the shipped catalogue made on first use.
AssetSystem& System();
/// Lasts until shutdown or the next `Install`.
void Install(std::unique_ptr<AssetSystem> system);

/// Rewrites the address that a remote location is downloaded from, such as to move it to another content server.
using AddressTransform = std::function<std::string(std::string address)>;
/// Runs after those added before it. They last until shutdown.
void AddAddressTransform(AddressTransform transform);
/// The address after every transform.
std::string TransformAddress(std::string address);

}  // namespace Assets
}  // namespace Platform
