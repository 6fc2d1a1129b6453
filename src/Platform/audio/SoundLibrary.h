#pragma once

#include <map>
#include <string>

#include "Platform/audio/SoundRecipe.h"

namespace Platform {

/// Recipes by id. Each is checked when it is first asked for; a fault is logged once, naming the file and the field,
/// and costs only that recipe.
class SoundLibrary {
public:
  /// Everything in `content/sound/`.
  static SoundLibrary Shipped();

  void Add(const JsonReader& file);
  /// Null for an id that is unknown or whose recipe is faulty.
  const SoundRecipe* Find(std::string_view id);
  std::vector<std::string> Ids() const;

private:
  struct Entry {
    JsonReader json;
    bool isRead = false;
    std::optional<SoundRecipe> recipe;
  };

  SoundRecipe ReadRecipe(const JsonReader& json) const;

  std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace Platform
