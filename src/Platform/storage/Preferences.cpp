/*
 * Serves preferences from a map in memory that is filled when the cache is built, and gathers
 * changes in a second map until a flush writes them together. The store stays empty when opening
 * failed, so reads and changes still work in memory but a flush with changes returns false.
 * Destroying the cache flushes once more, and while a hold lives the public flush is refused
 * before it reaches the cache.
 */
#include "Platform/storage/Preferences.h"

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/PreferenceStore.h"
#include "Platform/storage/PreferencesHold.h"

namespace Platform {
namespace {

constexpr std::string_view kFileName = "preferences.db";

class PreferenceCache {
public:
  PreferenceCache() {
    try {
      OpenOrSetAside(DataFolder::File(kFileName));
    } catch (const std::exception& error) {
      // Writing later to a store that was never read would put a fresh start over the player's progress.
      Log::Warning("{}: {}; nothing will be saved in this run", kFileName, error.what());
    }
  }
  ~PreferenceCache() { Flush(); }

  template <class T>
  const T* Find(std::string_view key) const {
    const auto found = values.find(key);
    // A value of another type gives null just as an absent key does, so callers need one check.
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
  }

  bool Has(std::string_view key) const { return values.contains(key); }

  void Set(std::string key, PreferenceStore::Value value) {
    unsaved[key] = value;
    values[std::move(key)] = std::move(value);
  }

  void Delete(std::string key) {
    // Only a key that was present is recorded, and a value still waiting to be saved is replaced
    // by the deletion.
    if (values.erase(key) > 0) unsaved[std::move(key)] = std::nullopt;
  }

  void DeleteAll() {
    while (!values.empty()) Delete(values.begin()->first);
  }

  bool Flush() {
    if (unsaved.empty()) return true;
    if (!store) return false;
    try {
      // A throw skips the clear below, so the same changes go out with the next flush.
      store->Save(unsaved);
    } catch (const PreferenceStore::Error& error) {
      Log::Warning("{} could not be saved: {}", kFileName, error.what());
      return false;
    }
    unsaved.clear();
    return true;
  }

private:
  void Open(const std::filesystem::path& path) {
    // Kept local until the load succeeds: a throw destroys the connection before the file is
    // renamed and leaves no store to write to.
    PreferenceStore opened(path);
    values = opened.Load();
    store = std::move(opened);
  }

  void OpenOrSetAside(const std::filesystem::path& path) {
    try {
      Open(path);
    } catch (const PreferenceStore::Error& error) {
      if (error.isPassing || !std::filesystem::exists(path)) throw;
      const std::filesystem::path aside = Files::SetAside(path);
      // SQLite's write-ahead log belongs to the database of the same name, so it moves along and
      // is not left beside the new file.
      if (const std::string log = path.string() + "-wal"; std::filesystem::exists(log))
        std::filesystem::rename(log, aside.string() + "-wal");
      Log::Warning("{}: {}; set aside as {}", path.string(), error.what(), aside.filename().string());
      Open(path);
    }
  }

  std::optional<PreferenceStore> store;
  PreferenceStore::Values values;
  PreferenceStore::Changes unsaved;
};

ProcessState<PreferenceCache> cache;
int flushHolds = 0;

template <class T>
T GetOr(std::string_view key, T fallback) {
  const T* value = cache->Find<T>(key);
  return value ? *value : fallback;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) { return GetOr(key, fallback); }

float Preferences::GetFloat(std::string_view key, float fallback) { return GetOr(key, fallback); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  return GetOr(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) { return cache->Has(key); }

void Preferences::SetInt(std::string_view key, int value) { cache->Set(std::string(key), value); }

void Preferences::SetFloat(std::string_view key, float value) { cache->Set(std::string(key), value); }

void Preferences::SetString(std::string_view key, std::string value) { cache->Set(std::string(key), std::move(value)); }

void Preferences::DeleteKey(std::string_view key) { cache->Delete(std::string(key)); }

void Preferences::DeleteAll() { cache->DeleteAll(); }

bool Preferences::Flush() {
  if (flushHolds > 0) return false;
  return !cache.Peek() || cache->Flush();
}

Preferences::FlushHold::FlushHold() { ++flushHolds; }

Preferences::FlushHold::~FlushHold() {
  // With two holds, the first to end takes the count from 2 to 1 and writes nothing.
  if (--flushHolds == 0) Flush();
}

}  // namespace Platform
