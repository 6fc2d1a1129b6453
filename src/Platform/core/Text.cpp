/*
 * Formats, splits, parses and measures UTF-8 text. Whatever has to see characters rather than
 * bytes goes through `NextCodePoint`, so trimming, counting and cutting agree on how invalid bytes
 * are read. Formatting takes a pattern apart brace by brace and leaves each value to
 * `FormatArgument::ToString`. Failed parsing shows as an empty optional, which placeholder filling
 * relies on to reject a bad index or width.
 */
#include "Platform/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Platform/core/DateTime.h"
#include "Platform/core/NumberFormat.h"

namespace Platform {
namespace {

constexpr int kMaxPlaceholderWidth = 200;

/// The text for what stands between a placeholder's braces: an index, then optionally ",width" and ":format".
std::optional<std::string> FillPlaceholder(std::string_view inside, std::span<const FormatArgument> arguments) {
  // The colon is sought first, so a comma inside the format is not taken for a width: "1,-8:#,##0"
  // gives index 1, width -8 and format "#,##0".
  const size_t colon = inside.find(':');
  const std::string_view head = inside.substr(0, colon);
  const size_t comma = head.find(',');
  const std::optional<int> index = Text::ParseInt(head.substr(0, comma));
  const std::optional<int> width = comma == head.npos ? 0 : Text::ParseInt(head.substr(comma + 1));
  if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
  if (!width || *width < -kMaxPlaceholderWidth || *width > kMaxPlaceholderWidth) return std::nullopt;

  const std::string text = arguments[*index].ToString(colon == inside.npos ? "" : inside.substr(colon + 1));
  // Counted in code points, not bytes: "é" at width 5 gets four spaces. Text longer than the width
  // is kept whole.
  const std::string padding(std::max(0, std::abs(*width) - Text::CodePointCount(text)), ' ');
  return *width < 0 ? text + padding : padding + text;
}

bool IsWhiteSpace(char32_t c) {
  return (c >= '\t' && c <= '\r') || (c >= 0x2000 && c <= 0x200A) ||
         std::u32string_view(U" \x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000").find(c) != std::u32string_view::npos;
}

/// Moves the 26 letters that begin at `from` to those that begin at `to`.
std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string shifted(text);
  for (char& c : shifted)
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  return shifted;
}

// `from_chars` takes a minus but no plus, so one plus is dropped first; "+-5" keeps its plus and
// fails. Trailing characters as in "12a", numbers out of range, and the "inf" and "nan" that
// `from_chars` reads for floating point all give no value.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Text::Trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

int Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

// Surrogates are code points but no characters of their own, so UTF-8 may not hold them.
bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

/// `cost(codePoint, bytes)` says how much of the limit each code point takes.
std::string_view Cut(std::string_view text, int limit, auto cost) {
  size_t end = 0;
  // `end` trails `next` by one code point, which makes `next - end` its length in bytes. When a
  // code point does not fit, `end` still stands before it: "aé" cut to 2 bytes gives "a".
  for (size_t next = 0; next < text.size(); end = next) {
    const char32_t codePoint = Text::NextCodePoint(text, next);
    const int needed = cost(codePoint, static_cast<int>(next - end));
    if (needed > limit) break;
    limit -= needed;
  }
  return text.substr(0, end);
}

}  // namespace

// Keeping only the ticks lets the header do with a forward declaration of `DateTime`.
FormatArgument::FormatArgument(const DateTime& date) : value(Date{date.Ticks()}) {}

std::string FormatArgument::ToString(std::string_view format) const {
  return std::visit(
      [format]<class T>(const T& held) -> std::string {
        if constexpr (std::is_same_v<T, std::string>) {
          return held;
        } else if constexpr (std::is_same_v<T, Date>) {
          const DateTime date = DateTime::FromTicks(held.ticks);
          return format.empty() ? date.ToString() : date.ToString(format);
        } else {
          return detail::FormatNumber(held, format);
        }
      },
      value);
}

std::string Text::FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
  std::string result;
  while (!pattern.empty()) {
    if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
      // Drops one brace of the pair and lets the end of the loop copy the other, so "{{0}}"
      // becomes "{0}".
      pattern.remove_prefix(1);
    } else if (pattern.starts_with('{')) {
      // Stopping at either brace lets a stray one stand without spoiling what follows: in "{a {0}"
      // the first brace is copied and "{0}" is still filled. Filled text goes straight to the
      // result and is not scanned for placeholders again.
      const size_t close = pattern.find_first_of("{}", 1);
      if (close != pattern.npos && pattern[close] == '}')
        if (const std::optional<std::string> filled = FillPlaceholder(pattern.substr(1, close - 1), arguments)) {
          result += *filled;
          pattern.remove_prefix(close + 1);
          continue;
        }
    }
    // Copying byte by byte is enough, as no byte of a longer UTF-8 sequence can equal a brace.
    result += pattern.front();
    pattern.remove_prefix(1);
  }
  return result;
}

std::vector<std::string> Text::Split(std::string_view text, char separator, Empties empties) {
  return Split(text, std::string_view(&separator, 1), empties);
}

std::vector<std::string> Text::Split(std::string_view text, std::string_view separator, Empties empties) {
  std::vector<std::string> pieces;
  while (true) {
    // An empty separator would be found at 0 each time and the loop would never advance, so it
    // counts as not found and the text stays one piece.
    const size_t end = separator.empty() ? text.npos : text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty() || empties == Empties::Keep) pieces.emplace_back(piece);
    if (end == text.npos) return pieces;
    text.remove_prefix(end + separator.size());
  }
}

std::string_view Text::Trim(std::string_view text) {
  size_t begin = 0, end = 0;
  for (size_t next = 0; next < text.size();) {
    const size_t start = next;
    if (IsWhiteSpace(NextCodePoint(text, next))) continue;
    // `end` is 0 until something other than white space is met, so `begin` is set once. " a b "
    // gives 1 and 4, which keeps the inner space; text of white space alone leaves both at 0.
    if (end == 0) begin = start;
    end = next;
  }
  return text.substr(begin, end - begin);
}

// Relies on `Split` keeping empty pieces, so matches at the ends or side by side are replaced too.
// An empty `from` changes nothing.
std::string Text::Replace(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

std::string Text::ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::string Text::ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

bool Text::EqualsIgnoringCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

std::optional<int> Text::ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<std::int64_t> Text::ParseLong(std::string_view text) { return ParseNumber<std::int64_t>(text); }

std::optional<float> Text::ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

std::optional<double> Text::ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

// Each early return leaves `offset` just one byte on, so a broken sequence is read again from its
// second byte and the caller's loop still advances.
char32_t Text::NextCodePoint(std::string_view text, size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset++]);
  if (lead < 0x80) return lead;
  const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (lead < 0xC0 || lead >= 0xF8 || offset + following > text.size()) return kReplacementCharacter;

  // Keeps the payload bits of the lead byte: five, four or three for one, two or three bytes
  // following. E2 82 AC starts with 2, then becomes 0x82 and finally 0x20AC.
  char32_t codePoint = lead & (0x3F >> following);
  for (const char byte : text.substr(offset, following)) {
    if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
    codePoint = codePoint << 6 | (byte & 0x3F);
  }
  // A form longer than it need be could smuggle a character past a filter.
  constexpr char32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};
  if (codePoint < kSmallestOfLength[following] || !IsScalarValue(codePoint)) return kReplacementCharacter;
  offset += following;
  return codePoint;
}

std::u32string Text::Decode(std::string_view text) {
  std::u32string codePoints;
  for (size_t offset = 0; offset < text.size();) codePoints += NextCodePoint(text, offset);
  return codePoints;
}

std::string Text::Encode(std::u32string_view codePoints) {
  constexpr unsigned kLeadMarks[] = {0, 0xC0, 0xE0, 0xF0};
  std::string text;
  for (char32_t c : codePoints) {
    // Keeps the output valid UTF-8 even if the input holds surrogates or values above 0x10FFFF.
    if (!IsScalarValue(c)) c = kReplacementCharacter;
    int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    // The lead byte takes the highest bits and the loop adds six at a time: 0xE9 has one byte
    // following and becomes C3 A9.
    text += static_cast<char>(kLeadMarks[following] | c >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (c >> 6 * following & 0x3F));
  }
  return text;
}

int Text::CodePointCount(std::string_view text) { return static_cast<int>(Decode(text).size()); }

int Text::Utf16Length(std::string_view text) {
  int length = 0;
  // Code points above 0xFFFF need a surrogate pair in UTF-16 and so count as two.
  for (const char32_t codePoint : Decode(text)) length += Utf16Units(codePoint);
  return length;
}

std::string_view Text::CutToBytes(std::string_view text, int limit) {
  return Cut(text, limit, [](char32_t, int bytes) { return bytes; });
}

std::string_view Text::CutToCodePoints(std::string_view text, int limit) {
  return Cut(text, limit, [](char32_t, int) { return 1; });
}

std::string_view Text::CutToUtf16Length(std::string_view text, int limit) {
  // A pair is kept or dropped whole: an emoji that takes two units does not fit a limit of 1, and
  // the result is empty.
  return Cut(text, limit, [](char32_t codePoint, int) { return Utf16Units(codePoint); });
}

}  // namespace Platform
