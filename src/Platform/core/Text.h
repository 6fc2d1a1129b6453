#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/core/Describe.h"

namespace Platform {

class DateTime;

/// One value for a placeholder: a number, a text, a flag, an enumeration member or a date. It owns what it holds.
class FormatArgument {
public:
  FormatArgument(std::string text) : value(std::move(text)) {}
  FormatArgument(std::string_view text) : value(std::string(text)) {}
  FormatArgument(const char* text) : value(std::string(text)) {}
  FormatArgument(char letter) : value(std::string(1, letter)) {}
  template <std::same_as<bool> Flag>
  FormatArgument(Flag flag) : FormatArgument(flag ? "True" : "False") {}
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
  FormatArgument(Integer number) : value(static_cast<std::int64_t>(number)) {}
  FormatArgument(float number) : value(number) {}
  FormatArgument(double number) : value(number) {}
  FormatArgument(const DateTime& date);
  /// By name where it has one, otherwise by number.
  template <class Enum>
    requires std::is_enum_v<Enum>
  FormatArgument(Enum member) : value(static_cast<std::int64_t>(member)) {
    if constexpr (DescribedEnum<Enum>)
      if (!EnumName(member).empty()) value = std::string(EnumName(member));
  }

  /// See `Text::Number` and `DateTime::ToString` for the formats; a text ignores it.
  std::string ToString(std::string_view format = {}) const;

private:
  struct Date {
    std::int64_t ticks;
  };

  std::variant<std::string, std::int64_t, float, double, Date> value;
};

/// Helpers for text, which is UTF-8 everywhere. None depends on the machine's locale.
namespace Text {

// Formatting

/// Fills "{0}", "{1:00}" and "{2,-8}" (padded to a width); "{{" and "}}" are the braces themselves. Patterns come from
/// translators, so a placeholder that is malformed or has no argument is left as it is written.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatList(pattern, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}
/// "N0" groups thousands, "F2" fixes the decimals, "D3" and "X2" pad an integer in decimal and hexadecimal, and
/// pictures such as "00", "#,##0" and "0.##" show the digits wanted. Halves round away from zero. With no format, or
/// one it does not know, it gives the shortest text that reads back as the same number.
inline std::string Number(const FormatArgument& number, std::string_view format = {}) {
  return number.ToString(format);
}

// Pieces

enum class Empties { Keep, Skip };

/// Keeping empties, n separators give n + 1 pieces, so the empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator, Empties empties = Empties::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties = Empties::Keep);
/// Joins anything that can fill a placeholder.
template <class Range>
std::string Join(const Range& items, std::string_view separator) {
  std::string joined;
  bool isFirst = true;
  for (const auto& item : items) {
    if (!isFirst) joined += separator;
    joined += FormatArgument(item).ToString();
    isFirst = false;
  }
  return joined;
}
/// Without the white space at both ends, Unicode's included. The result points into `text`.
std::string_view Trim(std::string_view text);
inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// These three know the case of ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Numbers. The whole text, but for white space around it, must be one optionally signed decimal number that fits.

std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Unicode. A byte that is not valid UTF-8 counts as one U+FFFD, and no cut falls inside a code point.

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Reads the code point at `offset`, which must be inside the text, and moves `offset` past it.
char32_t NextCodePoint(std::string_view text, size_t& offset);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
int CodePointCount(std::string_view text);
/// The length in UTF-16 units, in which most emoji count twice. The length in UTF-8 is `size()`.
int Utf16Length(std::string_view text);
/// The longest beginning of the text that is within the limit. The result points into `text`.
std::string_view CutToBytes(std::string_view text, int limit);
std::string_view CutToCodePoints(std::string_view text, int limit);
std::string_view CutToUtf16Length(std::string_view text, int limit);

}  // namespace Text
}  // namespace Platform
