#pragma once

#include <string_view>

#include "Platform/assets/Asset.h"
#include "Platform/core/Json.h"

namespace Platform {

/// The list of every asset that the program can load: its location, and the keys (its address and labels) that name
/// it. The format is told in docs/content.md.
class AssetCatalogue {
public:
  /// Throws a `FormatError` for a faulty entry, such as an id that would leave its folder.
  static AssetCatalogue Read(const JsonReader& json);

  /// Newer catalogues have greater versions.
  int Version() const { return version; }
  std::vector<ResourceLocation> Locate(std::string_view key, std::optional<AssetType> type = std::nullopt) const;
  /// Each key once, in the order they are first named.
  std::vector<std::string> Keys() const;

private:
  struct Entry {
    ResourceLocation location;
    std::vector<std::string> keys;
  };

  int version = 0;
  std::vector<Entry> entries;
};

}  // namespace Platform
