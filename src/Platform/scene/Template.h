#pragma once

#include <functional>

#include "Platform/core/Json.h"
#include "Platform/scene/Node.h"

namespace Platform {

/// A recipe for a subtree of nodes: either a function that builds it, as layouts are, or a JSON file under
/// `content/templates/` (see docs/content.md). It is a cheap value; copies are the same template and compare equal.
class Template {
public:
  /// Fills a root that is inactive meanwhile, so its components wake together with their fields already set.
  using Builder = std::function<void(Node& root)>;

  /// No template.
  Template() = default;
  Template(std::string name, Builder builder);
  /// "board/cell" is the file `content/templates/board/cell.json`; "board/effects#Swap" is one entry of a file that
  /// holds several. The file is read on first use, which throws a `FormatError` if it is faulty.
  static Template Load(std::string_view key);

  /// A new instance, named like the template, under `parent` or in the active scene.
  Node& Instantiate(Node* parent = nullptr) const;
  /// An instance that never wakes, for reading the template's values. Do not change it.
  Node& Prototype() const;
  const std::string& Name() const;

  explicit operator bool() const { return recipe != nullptr; }
  bool operator==(const Template&) const = default;

private:
  friend struct std::hash<Template>;
  friend void ReadJson(const JsonReader& json, Template& value);

  struct Recipe;
  Recipe& GetRecipe() const;

  std::shared_ptr<Recipe> recipe;
};

/// A template field holds a key, or a node written in place.
void ReadJson(const JsonReader& json, Template& value);

}  // namespace Platform

template <>
struct std::hash<Platform::Template> {
  size_t operator()(const Platform::Template& value) const { return std::hash<const void*>()(value.recipe.get()); }
};
