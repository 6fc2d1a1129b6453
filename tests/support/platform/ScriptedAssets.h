#pragma once

#include <map>

#include "Platform/Prelude.h"
#include "Platform/assets/AssetSystem.h"
#include "Platform/core/Task.h"

namespace Platform {
class Node;
}

/// An asset system that a test scripts: the locations that each key names, the labels that need a download, and
/// loads and downloads that wait until the test ends them. It notes what it was asked.
class ScriptedAssets : public AssetSystem {
public:
  /// Installs one, which lasts until shutdown.
  static ScriptedAssets& Install();

  /// A location of the type, named by the key and the labels.
  ResourceLocation Add(std::string id, AssetType type, std::vector<std::string> keys);

  Task<> Initialize() override;
  Task<std::vector<ResourceLocation>> LoadResourceLocations(std::string key, std::optional<AssetType> type) override;
  Task<AssetPtr> LoadAsset(ResourceLocation location) override;
  void Release(const AssetPtr& asset) override { released.push_back(asset); }
  void ReleaseInstance(Node& instance) override;
  Task<std::int64_t> GetDownloadSize(std::string key) override;
  Task<> DownloadDependencies(std::string key) override;
  std::vector<ResourceLocator> ResourceLocators() override;
  Task<> ClearDependencyCache(std::vector<std::string> keys) override;
  void ClearBundleCache() override { calls.push_back("ClearBundleCache"); }
  Task<bool> UpdateCatalogues() override;

  /// Ends the oldest load still waiting, with its asset or with an error.
  void FinishLoad();
  void FailLoad(std::string message);

  /// Loads wait for `FinishLoad` while this is set.
  bool holdsLoads = false;
  /// Labels that need a download, by their size; downloads of labels in `heldDownloads` wait for the test.
  std::map<std::string, std::int64_t> sizes;
  std::map<std::string, TaskSource<>> heldDownloads;

  int loadCount = 0;
  std::vector<AssetPtr> released;
  std::vector<std::string> calls;

private:
  struct Named {
    ResourceLocation location;
    std::vector<std::string> keys;
  };
  struct Waiting {
    ResourceLocation location;
    TaskSource<AssetPtr> done;
  };

  static AssetPtr Make(const ResourceLocation& location);

  std::vector<Named> named;
  std::vector<Waiting> waiting;
};
