/*
 * Turns integers and reals into text by a format that is either a letter with digits or a picture
 * built of 0, #, comma and point. Apart from hexadecimal integers, NaN and infinities, a number is
 * first written out in decimal digits; the format becomes a `Style`, and `Apply` rounds, trims,
 * pads and groups the digits as characters. A format of neither kind leaves the digits as they
 * are.
 */
#include "Platform/core/NumberFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "Platform/core/Text.h"

namespace Platform::detail {
namespace {

/// A number as its decimal digits. Rounding these, not the binary value, takes 1.005 to 1.01 as a reader expects.
struct Decimal {
  explicit Decimal(std::string_view text) : isNegative(text.starts_with('-')) {
    text.remove_prefix(isNegative ? 1 : 0);
    const size_t point = text.find('.');
    whole = text.substr(0, point);
    if (point != text.npos) fraction = text.substr(point + 1);
  }

  void Round(size_t decimals) {
    // The first dropped digit alone decides, so halves go away from zero. Rounding 9.96 to one
    // decimal carries from the 6 through both nines and puts a new 1 in front: 10.0.
    bool carries = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    for (std::string* part : {&fraction, &whole})
      for (auto digit = part->rbegin(); carries && digit != part->rend(); ++digit) {
        carries = *digit == '9';
        *digit = carries ? '0' : static_cast<char>(*digit + 1);
      }
    if (carries) whole.insert(0, 1, '1');
  }

  bool isNegative;
  std::string whole;
  std::string fraction;
};

struct Style {
  size_t minWholeDigits = 1;
  size_t minDecimals = 0;
  size_t maxDecimals = 0;
  bool isGrouped = false;
  std::string_view prefix;
  std::string_view suffix;
};

/// A letter with up to two digits after it, such as "N0".
struct LetterFormat {
  char letter;
  std::optional<size_t> precision;
};

std::optional<LetterFormat> ParseLetterFormat(std::string_view format) {
  if (format.empty() || format.size() > 3 || !Text::Contains("NnFfDdXx", format.substr(0, 1))) return std::nullopt;
  if (format.find_first_not_of("0123456789", 1) != format.npos) return std::nullopt;
  return LetterFormat{format[0], Text::ParseInt(format.substr(1))};
}

std::optional<Style> StyleOfLetter(const LetterFormat& format) {
  const size_t decimals = format.precision.value_or(2);
  switch (format.letter) {
    case 'N':
    case 'n': return Style{.minDecimals = decimals, .maxDecimals = decimals, .isGrouped = true};
    case 'F':
    case 'f': return Style{.minDecimals = decimals, .maxDecimals = decimals};
    case 'D':
    case 'd': return Style{.minWholeDigits = std::max<size_t>(format.precision.value_or(1), 1)};
    // A real number with X ends here and keeps its plain digits; integers have been written in
    // hexadecimal before this.
    default: return std::nullopt;
  }
}

std::optional<Style> StyleOfPicture(std::string_view format) {
  if (format.find_first_of("0#") == format.npos) return std::nullopt;
  const size_t begin = format.find_first_of("0#.");
  // In "$#,##0.00 each" the picture is "#,##0.00", which asks for grouping, at least one whole
  // digit and exactly two decimals; "$" and " each" stay as literal text.
  const std::string_view picture = format.substr(begin, format.find_first_not_of("0#.,", begin) - begin);
  const std::string_view whole = picture.substr(0, picture.find('.'));
  const std::string_view fraction = picture.substr(whole.size());
  const auto count = [](std::string_view part, char mark) {
    return static_cast<size_t>(std::ranges::count(part, mark));
  };
  return Style{.minWholeDigits = count(whole, '0'),
               .minDecimals = count(fraction, '0'),
               .maxDecimals = count(fraction, '0') + count(fraction, '#'),
               .isGrouped = count(whole, ',') > 0,
               .prefix = format.substr(0, begin),
               .suffix = format.substr(begin + picture.size())};
}

std::string Apply(const Style& style, Decimal number) {
  std::string& whole = number.whole;
  std::string& fraction = number.fraction;
  number.Round(style.maxDecimals);
  while (fraction.size() > style.minDecimals && fraction.back() == '0') fraction.pop_back();
  whole.erase(0, whole.find_first_not_of('0'));
  // Tested after rounding, so that -0.004 at two decimals reads 0.00 without a minus, and before
  // padding, which would fill an empty whole part with zeros.
  const bool isZero = whole.empty() && fraction.find_first_not_of('0') == fraction.npos;
  if (whole.size() < style.minWholeDigits) whole.insert(0, style.minWholeDigits - whole.size(), '0');
  // Padding comes first so that its zeros are grouped too: 7 under "0,000" gives 0,007.
  if (style.isGrouped)
    for (size_t end = whole.size(); end > 3; end -= 3) whole.insert(end - 3, 1, ',');
  return fmt::format("{}{}{}{}{}{}", number.isNegative && !isZero ? "-" : "", style.prefix, whole,
                     fraction.empty() ? "" : ".", fraction, style.suffix);
}

std::string FormatDigits(std::string_view digits, std::string_view format) {
  const std::optional<LetterFormat> letter = ParseLetterFormat(format);
  const std::optional<Style> style = letter ? StyleOfLetter(*letter) : StyleOfPicture(format);
  return style ? Apply(*style, Decimal(digits)) : std::string(digits);
}

template <class Real>
std::string FormatReal(Real number, std::string_view format) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  // Enough for the 326 characters of the smallest double.
  char digits[400];
  // Fixed notation keeps out exponents, which `Decimal` does not split off. Without a precision it
  // gives the shortest digits that read back as the same `Real`, so 0.1f gives 0.1. The test for
  // zero drops the sign of a negative zero.
  const char* end = std::to_chars(digits, std::end(digits), number == 0 ? 0 : number, std::chars_format::fixed).ptr;
  return FormatDigits({digits, end}, format);
}

}  // namespace

std::string FormatNumber(std::int64_t number, std::string_view format) {
  // The cast shows a negative number as its 64-bit two's complement, so -1 gives sixteen f's. The
  // precision is the least number of digits: 255 under "X4" gives 00FF.
  if (const auto letter = ParseLetterFormat(format); letter && (letter->letter == 'X' || letter->letter == 'x')) {
    const std::string digits =
        fmt::format("{:0{}x}", static_cast<std::uint64_t>(number), letter->precision.value_or(1));
    return letter->letter == 'X' ? Text::ToUpper(digits) : digits;
  }
  return FormatDigits(std::to_string(number), format);
}

std::string FormatNumber(float number, std::string_view format) { return FormatReal(number, format); }

std::string FormatNumber(double number, std::string_view format) { return FormatReal(number, format); }

}  // namespace Platform::detail
