#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Describe.h"

namespace Platform {

class Template;
struct SkeletonData;

/// What a location loads as.
DESCRIBED_ENUM(AssetType, Template, SkeletonData, Text)

/// Where a location's bytes are.
DESCRIBED_ENUM(AssetSource,
               /// A file that ships in `content/`.
               Content,
               /// A template that the program lays out itself, registered under its id.
               Built,
               /// A file on the content server, kept in the data folder once downloaded.
               Remote)

/// Names one loadable asset. The internal id is a relative path: inside `content/` for a shipped file, inside the
/// content server and the download cache for a remote one, and the registered name of a built template.
struct ResourceLocation {
  std::string internalId;
  /// The address that the catalogue gives the asset.
  std::string primaryKey;
  AssetType type = AssetType::Text;
  AssetSource source = AssetSource::Content;
  /// The size of a remote file, and its SHA-256 in lower-case hexadecimal. A download must match both.
  std::int64_t bytes = 0;
  std::string sha256;

  bool operator==(const ResourceLocation&) const = default;
};

/// Names one asset by its key, as a designer's field does.
struct AssetReference {
  std::string runtimeKey;
};

/// A catalogue and every key that it answers.
struct ResourceLocator {
  std::string locatorId;
  std::vector<std::string> keys;
};

/// The type that an `AssetType` loads as.
template <class T>
constexpr std::optional<AssetType> AssetTypeOf() {
  if constexpr (std::is_same_v<T, Template>)
    return AssetType::Template;
  else if constexpr (std::is_same_v<T, SkeletonData>)
    return AssetType::SkeletonData;
  else if constexpr (std::is_same_v<T, std::string>)
    return AssetType::Text;
  else
    return std::nullopt;
}

/// A loaded asset. Everyone who loads the same location shares it.
class Asset {
public:
  template <class T>
  Asset(std::string internalId, std::shared_ptr<const T> value)
      : internalId(std::move(internalId)), type(*AssetTypeOf<T>()), value(std::move(value)) {}

  const std::string& InternalId() const { return internalId; }
  AssetType Type() const { return type; }
  /// Null when it is of another type.
  template <class T>
  const T* As() const {
    return AssetTypeOf<T>() == type ? static_cast<const T*>(value.get()) : nullptr;
  }

private:
  std::string internalId;
  AssetType type;
  std::shared_ptr<const void> value;
};

using AssetPtr = std::shared_ptr<const Asset>;

}  // namespace Platform
