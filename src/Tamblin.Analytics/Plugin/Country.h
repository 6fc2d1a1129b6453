#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Tamblin::Analytics::Plugin {

/// A country by its two-letter and three-letter codes.
struct Country {
  std::string_view TwoLetterCode;
  std::string_view ThreeLetterCode;

  /// Every officially assigned country code.
  static std::span<const Country> List();
  /// The two-letter code for a three-letter one, in any case; empty for an empty or unknown code.
  static std::string Convert3To2(std::string_view threeLetterCode);
};

}  // namespace Tamblin::Analytics::Plugin
