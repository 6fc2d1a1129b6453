#pragma once

#include <compare>
#include <string>

#include "Platform/core/Json.h"

namespace Platform {

/// One of the named bands that renderers are sorted into. `content/art/sorting_layers.json` lists them from back to
/// front, and they compare in that order.
class SortingLayer {
public:
  /// The layer "Default".
  SortingLayer() = default;
  /// The empty name is "Default". So is an unknown one, which is also reported as missing.
  static SortingLayer Named(std::string_view name);

  const std::string& Name() const;
  auto operator<=>(const SortingLayer&) const = default;

private:
  /// How many layers in front of "Default" it is.
  int rank = 0;
};

/// A layer field holds the name.
void ReadJson(const JsonReader& json, SortingLayer& value);

}  // namespace Platform
