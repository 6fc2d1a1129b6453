/*
 * Turns the catalogue's JSON into entries and answers lookups by walking them in file order. Each
 * item is read into a flat record, checked, then folded into a location and a key list that starts
 * with the asset's own key and goes on with its labels. One faulty item ends the whole read, so no
 * partly filled catalogue is returned.
 */
#include "Platform/assets/AssetCatalogue.h"

#include <algorithm>

#include "Platform/core/Record.h"
#include "Platform/storage/Content.h"

namespace Platform {
namespace {

constexpr size_t kSha256Digits = 64;

// The defaults of `bytes` and `sha256` are values that `Read` refuses for a remote asset, so
// leaving either out is caught there.
struct EntryFields {
  std::string key;
  std::vector<std::string> labels;
  AssetType type = AssetType::Text;
  AssetSource source = AssetSource::Content;
  std::string id;
  std::int64_t bytes = 0;
  std::string sha256;

  DESCRIBE(EntryFields, key, labels, type, source, id, bytes, sha256)
};

// Lowercase digits only, because the digest of a download is later compared with this one as plain
// text.
bool IsSha256(std::string_view text) {
  return text.size() == kSha256Digits && text.find_first_not_of("0123456789abcdef") == text.npos;
}

}  // namespace

AssetCatalogue AssetCatalogue::Read(const JsonReader& json) {
  static constexpr std::string_view kKnown[] = {"note", "version", "assets"};
  if (json.RefusesUnknownKeys()) detail::RefuseUnknownKeys(json, kKnown);
  AssetCatalogue catalogue;
  // Without a version the catalogue stays at 0. The upper bound keeps the narrowing to `int`
  // lossless.
  if (const std::optional<JsonReader> version = json.Find("version"))
    catalogue.version = static_cast<int>(version->Integer(0, INT32_MAX));
  for (const JsonReader& item : json["assets"].Elements()) {
    EntryFields entry;
    Platform::Read(item, entry);
    if (entry.key.empty()) item.Fail("an asset needs a key");
    // Ids from a downloaded catalogue become paths in the data folder and on the server.
    if (!IsContainedPath(entry.id) || entry.id.find('\\') != entry.id.npos)
      item.Fail(fmt::format("\"{}\" is not a relative path inside its folder", entry.id));
    if (entry.source == AssetSource::Remote && (entry.bytes <= 0 || !IsSha256(entry.sha256)))
      item.Fail("a remote asset needs its size in bytes and its sha256");
    Entry& made = catalogue.entries.emplace_back();
    made.location = {.internalId = entry.id,
                     .primaryKey = entry.key,
                     .type = entry.type,
                     .source = entry.source,
                     .bytes = entry.bytes,
                     .sha256 = entry.sha256};
    made.keys.push_back(entry.key);
    made.keys.insert(made.keys.end(), entry.labels.begin(), entry.labels.end());
  }
  return catalogue;
}

// An entry is given at most once, even if the key is repeated among its labels.
std::vector<ResourceLocation> AssetCatalogue::Locate(std::string_view key, std::optional<AssetType> type) const {
  std::vector<ResourceLocation> found;
  for (const Entry& entry : entries)
    if ((!type || entry.location.type == *type) && std::ranges::find(entry.keys, key) != entry.keys.end())
      found.push_back(entry.location);
  return found;
}

std::vector<std::string> AssetCatalogue::Keys() const {
  std::vector<std::string> keys;
  for (const Entry& entry : entries)
    for (const std::string& key : entry.keys)
      if (std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
  return keys;
}

}  // namespace Platform
