/*
 * Finds assets through one lazily read catalogue, loads them from the program, the shipped content
 * or the download cache, and counts how often each is held. Nearly every operation starts at
 * `Catalogue()`, so no call to `Initialize` has to come first. Downloads are a separate step:
 * `Missing` picks the remote files to fetch, `DownloadDependencies` checks and stores them, and
 * only then can `LoadAsset` read them. Memory and disk are kept apart, so clearing the cache
 * leaves the loaded assets held.
 */
#include "Platform/assets/CatalogueAssets.h"

#include <algorithm>

#include "Platform/animation/SkeletonData.h"
#include "Platform/assets/BuiltTemplates.h"
#include "Platform/core/Crypto.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/net/Http.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Content.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {

constexpr std::string_view kShippedCatalogue = "assets/catalogue.json";
constexpr std::string_view kKeptCatalogue = "asset-catalogue.json";
constexpr std::string_view kCatalogueOnServer = "catalogue.json";
constexpr size_t kMaxCatalogueBytes = 1 << 20;
/// What a reply may spend on its headers, beside the body that the catalogue expects.
constexpr size_t kHeaderBytes = 16 << 10;

ProcessState<std::unique_ptr<AssetSystem>> installed;
ProcessState<std::vector<Assets::AddressTransform>> addressTransforms;

/// The content server's address with a slash at its end, or nothing when there is none.
std::string ServerUrl() {
  std::string url = Settings::GetString("contentServerUrl");
  if (!url.empty() && !url.ends_with('/')) url += '/';
  return url;
}

/// Each step of the id escaped, so that the id cannot reach another part of the address.
std::string AddressOf(std::string_view server, std::string_view internalId) {
  std::string address(server);
  for (const std::string_view step : Text::Split(internalId, '/')) {
    if (!address.ends_with('/')) address += '/';
    address += Http::Escape(step);
  }
  return address;
}

/// A location built by hand must not reach outside its folder either.
void CheckId(const ResourceLocation& location) {
  if (!IsContainedPath(location.internalId) || location.internalId.find('\\') != std::string::npos)
    throw std::invalid_argument(fmt::format("\"{}\" is not a relative path inside its folder", location.internalId));
}

// Reading, writing and removing single cached files all take their path from here, so the id is
// checked before any of them touches the disk.
fs::path CachedFile(const ResourceLocation& location) {
  CheckId(location);
  return CatalogueAssets::CacheFolder() / location.internalId;
}

// Compares the size alone, which is cheap enough to ask for each location; the hash is checked
// once, before a download is stored. A file that does not exist sets `error` and so counts as
// incomplete.
bool IsComplete(const ResourceLocation& location) {
  std::error_code error;
  const auto size = fs::file_size(CachedFile(location), error);
  return !error && static_cast<std::int64_t>(size) == location.bytes;
}

}  // namespace

// Creates the default on first use. After `Install` was given null, the next call creates it
// again.
AssetSystem& Assets::System() {
  if (!*installed) *installed = std::make_unique<CatalogueAssets>();
  return **installed;
}

void Assets::Install(std::unique_ptr<AssetSystem> system) { *installed = std::move(system); }

void Assets::AddAddressTransform(AddressTransform transform) { addressTransforms->push_back(std::move(transform)); }

std::string Assets::TransformAddress(std::string address) {
  for (const AddressTransform& transform : *addressTransforms) address = transform(std::move(address));
  return address;
}

fs::path CatalogueAssets::CacheFolder() { return DataFolder::CacheFolder() / "assets"; }

// Reads at most once with success: if the shipped catalogue is faulty, the exception leaves
// `catalogue` empty and the next call tries again. It is stored before the kept one is looked at,
// so a faulty kept file still leaves a usable catalogue.
const AssetCatalogue& CatalogueAssets::Catalogue() {
  if (catalogue) return *catalogue;
  catalogue = AssetCatalogue::Read(shipped ? *shipped : Content::ReadJson(kShippedCatalogue));
  const fs::path kept = DataFolder::CacheFolder() / kKeptCatalogue;
  try {
    if (const std::optional<std::string> text = Files::Read(kept)) {
      AssetCatalogue newer = AssetCatalogue::Read(JsonReader::Parse(*text, kept.string()));
      // Only a strictly greater version wins. With 5 shipped and 5 kept the shipped one stays, and
      // a program update that ships 6 outranks a kept 5.
      if (newer.Version() > catalogue->Version()) catalogue = std::move(newer);
    }
  } catch (const FormatError& fault) {
    Log::Warning("{}; set aside as {}", fault.what(), Files::SetAside(kept).filename().string());
  }
  return *catalogue;
}

Task<> CatalogueAssets::Initialize() {
  Catalogue();
  co_return;
}

Task<std::vector<ResourceLocation>> CatalogueAssets::LoadResourceLocations(std::string key,
                                                                           std::optional<AssetType> type) {
  co_return Catalogue().Locate(key, type);
}

// Makes a new asset each time and knows nothing of `held`; the sharing is up to `LoadAsset`. Built
// templates return early because they have no bytes to parse. For the others, `source` is the name
// handed to the JSON parser along with the text.
AssetPtr CatalogueAssets::Read(const ResourceLocation& location) const {
  CheckId(location);
  const std::string& id = location.internalId;
  if (location.source == AssetSource::Built) {
    if (location.type != AssetType::Template) throw FormatError(fmt::format("{}: only templates are built", id));
    const Template made = BuiltTemplates::Find(id);
    if (!made) throw FormatError(fmt::format("{}: no template is built under this id", id));
    return std::make_shared<const Asset>(id, std::make_shared<const Template>(made));
  }

  std::string bytes;
  std::string source;
  if (location.source == AssetSource::Content) {
    bytes = Content::Read(id);
    source = "content/" + id;
  } else {
    const std::optional<std::string> cached = Files::Read(CachedFile(location));
    if (!cached) throw std::runtime_error(fmt::format("{}: not downloaded", id));
    bytes = *cached;
    source = CachedFile(location).string();
  }

  switch (location.type) {
    case AssetType::Text:
      return std::make_shared<const Asset>(id, std::make_shared<const std::string>(std::move(bytes)));
    case AssetType::SkeletonData: {
      std::shared_ptr<const SkeletonData> data;
      ReadJson(JsonReader::Parse(bytes, source), data);
      return std::make_shared<const Asset>(id, data);
    }
    case AssetType::Template: {
      Template made;
      ReadJson(JsonReader::Parse(bytes, source), made);
      // Builds it once now, so that a faulty file fails its load rather than a later instance.
      made.Prototype();
      return std::make_shared<const Asset>(id, std::make_shared<const Template>(made));
    }
  }
  throw std::logic_error("an asset type without a reader");
}

// Nothing is awaited between the lookup and the insertion, so two loads on the main thread cannot
// both read the same file and overwrite each other's count. If `Read` throws, nothing is held.
Task<AssetPtr> CatalogueAssets::LoadAsset(ResourceLocation location) {
  if (const auto found = held.find(location.internalId); found != held.end()) {
    if (found->second.asset->Type() == location.type) {
      ++found->second.loads;
      co_return found->second.asset;
    }
  }
  AssetPtr asset = Read(location);
  // Reached for a new id, or for one held under another type. In the second case the new asset
  // takes the entry over with a count of 1.
  held.insert_or_assign(location.internalId, Held{asset, 1});
  co_return asset;
}

void CatalogueAssets::Release(const AssetPtr& asset) {
  if (!asset) return;
  const auto found = held.find(asset->InternalId());
  // Compares the pointers as well as the id, so an asset that no longer owns the entry cannot
  // lower the count of the one that does.
  if (found == held.end() || found->second.asset != asset) return;
  // Loaded twice, an asset survives the first release (2 to 1) and leaves the map at the second (1
  // to 0). Callers that still have the pointer keep the asset itself alive.
  if (--found->second.loads <= 0) held.erase(found);
}

void CatalogueAssets::ReleaseInstance(Node& instance) { instance.Destroy(); }

// Entries that share a file are reduced to the first, so two that name the same 300 bytes add 300
// to the download size, not 600, and the file is fetched once.
std::vector<ResourceLocation> CatalogueAssets::Missing(const std::string& key) {
  std::vector<ResourceLocation> missing;
  for (const ResourceLocation& location : Catalogue().Locate(key))
    if (location.source == AssetSource::Remote && !IsComplete(location) &&
        std::ranges::none_of(missing, [&](const auto& other) { return other.internalId == location.internalId; }))
      missing.push_back(location);
  return missing;
}

Task<std::int64_t> CatalogueAssets::GetDownloadSize(std::string key) {
  std::int64_t bytes = 0;
  for (const ResourceLocation& location : Missing(key)) bytes += location.bytes;
  co_return bytes;
}

Task<> CatalogueAssets::DownloadDependencies(std::string key) {
  const std::vector<ResourceLocation> missing = Missing(key);
  if (missing.empty()) co_return;
  const std::string server = ServerUrl();
  if (server.empty()) throw std::runtime_error(fmt::format("{} needs a download, and no content server is set", key));

  // All at once, then each checked in order.
  std::vector<Task<HttpResponse>> replies;
  // The limit follows from the catalogue: a file of 1000 bytes may cost 1000 + 16384 = 17384 bytes
  // of reply.
  for (const ResourceLocation& location : missing)
    replies.push_back(Http::Send({.url = Assets::TransformAddress(AddressOf(server, location.internalId)),
                                  .maxReplyBytes = static_cast<size_t>(location.bytes) + kHeaderBytes}));
  for (size_t i = 0; i < missing.size(); ++i) {
    const ResourceLocation& location = missing[i];
    // A failure at one file throws and leaves the later replies unstored, but the files before it
    // are already in place. A second call therefore asks only for what `Missing` still finds.
    const HttpResponse reply = co_await replies[i];
    if (!reply.IsSuccess())
      throw std::runtime_error(fmt::format("{}: the download failed ({}, status {})", location.internalId,
                                           EnumName(reply.error), reply.status));
    // The size is compared first, so a reply of the wrong length is refused without being hashed.
    if (static_cast<std::int64_t>(reply.body.size()) != location.bytes ||
        Crypto::Sha256Hex(reply.body) != location.sha256)
      throw std::runtime_error(
          fmt::format("{}: the download is not the file that the catalogue names", location.internalId));
    Files::Replace(CachedFile(location), reply.body);
  }
}

std::vector<ResourceLocator> CatalogueAssets::ResourceLocators() {
  return {{.locatorId = "catalogue", .keys = Catalogue().Keys()}};
}

Task<> CatalogueAssets::ClearDependencyCache(std::vector<std::string> keys) {
  for (const std::string& key : keys)
    for (const ResourceLocation& location : Catalogue().Locate(key))
      if (location.source == AssetSource::Remote) {
        // The error is dropped on purpose of the call: a file that was never downloaded is already
        // in the wanted state.
        std::error_code error;
        fs::remove(CachedFile(location), error);
      }
  co_return;
}

// The kept catalogue lies beside this folder, not in it, so it survives.
void CatalogueAssets::ClearBundleCache() {
  std::error_code error;
  fs::remove_all(CacheFolder(), error);
  if (error) Log::Warning("The downloaded assets could not all be removed: {}", error.message());
}

Task<bool> CatalogueAssets::UpdateCatalogues() {
  const std::string server = ServerUrl();
  if (server.empty()) co_return false;
  const HttpResponse reply =
      co_await Http::Send({.url = server + std::string(kCatalogueOnServer), .maxReplyBytes = kMaxCatalogueBytes});
  if (!reply.IsSuccess()) {
    Log::Info("No asset catalogue came from the content server ({}, status {})", EnumName(reply.error), reply.status);
    co_return false;
  }
  try {
    // Parsed in full before anything is written, so a faulty reply can replace neither the kept
    // file nor the catalogue in use.
    AssetCatalogue newer = AssetCatalogue::Read(JsonReader::Parse(reply.body, "the content server's catalogue"));
    if (newer.Version() <= Catalogue().Version()) co_return false;
    // Written before the switch in memory: if writing throws, the old catalogue stays in use.
    // After the switch the new one serves lookups at once, while lists that `Locate` gave earlier
    // are copies and stay valid.
    Files::Replace(DataFolder::CacheFolder() / kKeptCatalogue, reply.body);
    catalogue = std::move(newer);
    co_return true;
  } catch (const FormatError& fault) {
    Log::Warning("{}", fault.what());
    co_return false;
  }
}

}  // namespace Platform
