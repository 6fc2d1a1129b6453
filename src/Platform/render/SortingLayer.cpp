/*
 * Turns layer names into ranks counted from "Default" and back, through one shared list of names
 * read from content. A layer keeps only its distance from "Default", so a default-constructed one
 * is right without consulting the list.
 */
#include "Platform/render/SortingLayer.h"

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/storage/Content.h"

namespace Platform {
namespace {

struct LayerNames {
  LayerNames() {
    const JsonReader json = Content::ReadJson("art/sorting_layers.json");
    Read(json, names);
    const std::optional<int> index = IndexOf("Default");
    if (!index) json.Fail("the layer \"Default\" is not listed");
    defaultIndex = *index;
  }

  std::optional<int> IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? std::nullopt : std::optional<int>(found - names.begin());
  }

  std::vector<std::string> names;
  int defaultIndex = 0;
};

ProcessState<LayerNames> layers;

}  // namespace

SortingLayer SortingLayer::Named(std::string_view name) {
  SortingLayer layer;
  // With the list Back, Default, Front the ranks are -1, 0 and 1. A name that is not found leaves
  // the rank at 0.
  if (const std::optional<int> index = layers->IndexOf(name))
    layer.rank = *index - layers->defaultIndex;
  else if (!name.empty())
    Log::Missing("sorting layer", name);
  return layer;
}

// Undoes the subtraction in `Named`; `at` throws if the sum falls outside the list.
const std::string& SortingLayer::Name() const { return layers->names.at(layers->defaultIndex + rank); }

void ReadJson(const JsonReader& json, SortingLayer& value) { value = SortingLayer::Named(json.Text()); }

}  // namespace Platform
