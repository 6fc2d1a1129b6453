#include "Ferrow/common/utils/StringExtensions.h"

namespace StringExtensions {
namespace {

/// Calls `visit` with each UTF-16 unit of the text: a code point past the basic plane gives two.
void ForEachUtf16Unit(std::string_view text, auto&& visit) {
  for (size_t offset = 0; offset < text.size();) {
    const char32_t point = Platform::Text::NextCodePoint(text, offset);
    if (point < 0x10000) {
      visit(static_cast<std::uint64_t>(point));
    } else {
      const char32_t above = point - 0x10000;
      visit(static_cast<std::uint64_t>(0xD800 + (above >> 10)));
      visit(static_cast<std::uint64_t>(0xDC00 + (above & 0x3FF)));
    }
  }
}

constexpr std::uint64_t kSeed = 5381;

}  // namespace

std::uint64_t djb2Hash(std::string_view s) {
  std::uint64_t hash = kSeed;
  ForEachUtf16Unit(s, [&](std::uint64_t unit) { hash = hash * 33 + unit; });
  return hash;
}

std::uint64_t djb2HashCaseInsensitive(std::string_view s) {
  std::uint64_t hash = kSeed;
  ForEachUtf16Unit(s, [&](std::uint64_t unit) { hash = (hash * 33) ^ (unit & 0xFFDF); });
  return hash;
}

}  // namespace StringExtensions
