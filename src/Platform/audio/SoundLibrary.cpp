/*
 * Keeps the JSON of each sound recipe by id and builds the recipe at its first lookup, when its
 * base is looked up too, so a base has to be added by then but may come after the recipes that
 * name it.
 */
#include "Platform/audio/SoundLibrary.h"

#include <utility>

#include "Platform/core/Log.h"
#include "Platform/core/Record.h"
#include "Platform/storage/Content.h"

namespace Platform {

SoundLibrary SoundLibrary::Shipped() {
  SoundLibrary library;
  for (const std::string& path : Content::List("sound", ".json"))
    Contain("reading sounds", [&] { library.Add(Content::ReadJson(path)); });
  return library;
}

void SoundLibrary::Add(const JsonReader& file) {
  // The first entry with an id stays; a later one is logged and dropped.
  for (const auto& [id, json] : file.Members())
    if (const auto [entry, isNew] = entries.try_emplace(id, Entry{.json = json}); !isNew)
      Log::Error("{}: the id is taken by {}", json.Where(), entry->second.json.Where());
}

const SoundRecipe* SoundLibrary::Find(std::string_view id) {
  const auto found = entries.find(id);
  if (found == entries.end()) return nullptr;
  Entry& entry = found->second;
  // The flag is set before the read, so a recipe that fails stays empty and is not tried again.
  if (!std::exchange(entry.isRead, true)) Contain("reading a sound", [&] { entry.recipe = ReadRecipe(entry.json); });
  return entry.recipe ? &*entry.recipe : nullptr;
}

std::vector<std::string> SoundLibrary::Ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, entry] : entries) ids.push_back(id);
  return ids;
}

SoundRecipe SoundLibrary::ReadRecipe(const JsonReader& json) const {
  SoundRecipe recipe;
  if (const std::optional<JsonReader> baseId = json.Find("base")) {
    const auto base = entries.find(baseId->Text());
    if (base == entries.end()) baseId->Fail("there is no such recipe");
    if (base->second.json.Find("base")) baseId->Fail("that recipe has a base itself");
    // The base goes in first, so that the recipe's own fields then overwrite it. It has to pass
    // all the checks by itself.
    ReadJson(base->second.json, recipe);
  }
  ReadJson(json, recipe);
  return recipe;
}

}  // namespace Platform
