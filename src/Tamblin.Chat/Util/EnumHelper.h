#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/core/Describe.h"
#include "Platform/core/Text.h"

namespace Tamblin::Chat::Util {

/// The names of a described enumeration, as the chat protocol spells them.
class EnumHelper {
public:
  /// The members in ascending order of their values.
  template <class Enum>
  static const std::vector<Enum>& AllValues() {
    static const std::vector<Enum> values = [] {
      std::vector<Enum> sorted;
      for (const auto& member : Platform::kEnumMembers<Enum>) sorted.push_back(member.value);
      std::ranges::stable_sort(sorted);
      return sorted;
    }();
    return values;
  }
  template <class Enum>
  static std::string GetEnumString(Enum value) {
    return std::string(Platform::EnumName(value));
  }
  /// The name lower-cased, as actions travel on the wire.
  template <class Enum>
  static std::string GetLowerEnumString(Enum value) {
    return Platform::Text::ToLower(Platform::EnumName(value));
  }
  /// The first member, by value, whose name is the text, compared without case when asked.
  template <class Enum>
  static std::optional<Enum> Parse(std::string_view text, bool ignoreCase) {
    const std::string lower = Platform::Text::ToLower(text);
    for (const Enum value : AllValues<Enum>()) {
      const std::string_view name = Platform::EnumName(value);
      if (ignoreCase ? Platform::Text::ToLower(name) == lower : name == text) return value;
    }
    return std::nullopt;
  }
};

}  // namespace Tamblin::Chat::Util
