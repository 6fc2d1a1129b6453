/*
 * Keeps the loaded assets in one shared list; loading null or an asset already held does nothing.
 */
#include "Larchway.Module.Template/core/DataAssets.h"
#include "Platform/core/ProcessState.h"

namespace {

ProcessState<std::vector<std::shared_ptr<DataAsset>>> loaded;

}  // namespace

namespace DataAssets {

void Load(std::shared_ptr<DataAsset> asset) {
  if (!asset || std::ranges::find(*loaded, asset) != loaded->end()) return;
  // Listed before `OnEnable` runs, so the asset can already be found from within it.
  loaded->push_back(asset);
  asset->OnEnable();
}

void Unload(const DataAsset& asset) {
  std::erase_if(*loaded, [&](const std::shared_ptr<DataAsset>& held) { return held.get() == &asset; });
}

const std::vector<std::shared_ptr<DataAsset>>& All() { return *loaded; }

}  // namespace DataAssets
