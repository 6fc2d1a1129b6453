#pragma once

#include <memory>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"

/// A piece of design data that the game loads whole, such as the list of popups: an object with no node, found by its
/// type among the loaded ones.
class DataAsset : public Object {
public:
  ~DataAsset() override = default;

  /// Runs each time the asset is loaded.
  virtual void OnEnable() {}
};

/// The data assets that are loaded now, in the order they were loaded.
namespace DataAssets {

/// Keeps the asset loaded until it is unloaded or the application shuts down.
void Load(std::shared_ptr<DataAsset> asset);
/// Destroys it, unless something else holds it too; a `Ref` to it then reads as empty.
void Unload(const DataAsset& asset);
const std::vector<std::shared_ptr<DataAsset>>& All();

/// The first loaded asset that is a `T`, or null.
template <class T>
T* FindFirst() {
  for (const std::shared_ptr<DataAsset>& asset : All())
    if (T* found = dynamic_cast<T*>(asset.get())) return found;
  return nullptr;
}

}  // namespace DataAssets
