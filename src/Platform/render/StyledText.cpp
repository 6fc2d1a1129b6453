/*
 * Turns UTF-8 text with optional tags into a flat list of characters, each with its glyph or
 * colour sprite, size, colour and advance. At each place the loop in `ReadStyledText` tries a tag
 * first, then a colour glyph, then a plain glyph. Open tags live on one stack per property, and
 * the tops of these stacks give the next character its look. Tags add no entry to the list, yet
 * offsets go on counting their bytes, so they still point into the text as given.
 */
#include "Platform/render/StyledText.h"

#include <boost/container/small_vector.hpp>

#include <utility>

#include "Platform/core/Text.h"

namespace Platform {
namespace {

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kAsEmoji = 0xFE0F;
/// Symbols before this block are coloured only when they ask for it.
constexpr char32_t kFirstEmoji = 0x2600;
// The ">" must lie within this many bytes of the "<", so a lone "<" never sets off a search
// through the rest of a long text.
constexpr size_t kMaxTagBytes = 24;
constexpr float kMaxTagSize = 1000;

constexpr std::array<std::pair<std::string_view, Color>, 8> kNamedColors{{{"white", Color::White()},
                                                                          {"grey", Color::Hex(0x808080)},
                                                                          {"black", Color::Black()},
                                                                          {"red", Color::Hex(0xFF0000)},
                                                                          {"green", Color::Hex(0x008000)},
                                                                          {"blue", Color::Hex(0x0000FF)},
                                                                          {"yellow", Color::Hex(0xFFFF00)},
                                                                          {"orange", Color::Hex(0xFFA500)}}};

bool IsFlagHalf(char32_t code) { return code >= 0x1F1E6 && code <= 0x1F1FF; }

/// Skin tones, the keycap and the tags of regional flags.
bool ModifiesEmoji(char32_t code) {
  return code == kAsEmoji || code == kJoiner || code == 0x20E3 || (code >= 0x1F3FB && code <= 0x1F3FF) ||
         (code >= 0xE0020 && code <= 0xE007F);
}

/// Control characters, zero-width spaces and marks, and variation selectors.
bool IsInvisible(char32_t code) {
  return code < ' ' || (code >= 0x200B && code <= 0x200F) || (code >= 0xFE00 && code <= kAsEmoji) || code == 0xFEFF;
}

/// The colour glyph that the text begins with, which may take several code points, or nothing.
std::string_view LeadingEmoji(std::string_view text) {
  // `end` grows by one accepted code point at a time. "1", U+FE0F, U+20E3 becomes one keycap: the
  // digit lies below `kFirstEmoji`, but U+FE0F sets `isEmoji`. A plain "1" leaves it unset and
  // stays a letter.
  size_t end = 0;
  const char32_t first = Text::NextCodePoint(text, end);
  // Hangul and kanji lie above this bound too, so passing it does not yet make a colour glyph.
  bool isEmoji = first >= kFirstEmoji;
  bool wantsFlagHalf = IsFlagHalf(first);
  for (char32_t last = first; end < text.size();) {
    size_t next = end;
    const char32_t code = Text::NextCodePoint(text, next);
    // The exchange lets only the second code point complete a flag. Of four flag halves in a row,
    // the third therefore ends this flag and begins the next.
    const bool completesFlag = std::exchange(wantsFlagHalf, false) && IsFlagHalf(code);
    if (!completesFlag && !ModifiesEmoji(code) && last != kJoiner) break;
    isEmoji |= code == kAsEmoji;
    last = code;
    end = next;
  }
  return isEmoji && !IsInvisible(first) && Fonts::HasEmoji(text) ? text.substr(0, end) : std::string_view();
}

/// The look at one place of the text. Each stack has the style's own value at its bottom.
class OpenTags {
public:
  // The bottom entries are never popped, so `back()` is valid at any time and `front()` is still
  // the style's own value.
  explicit OpenTags(const TextStyle& style) : weights{style.isBold}, colors{style.color}, sizes{style.size} {}

  /// Applies the tag that the text begins with and returns its length, or 0 if there is none.
  size_t Read(std::string_view text) {
    const size_t close = text.substr(0, kMaxTagBytes).find('>');
    // With "<" at 0, `close` is at least 1 and the subtraction cannot wrap. "<b>" has `close` 2,
    // hands "b" to `Apply` and returns 3.
    return text.starts_with('<') && close != text.npos && Apply(text.substr(1, close - 1)) ? close + 1 : 0;
  }

  // Tags seldom nest deeper than this: a text measured many times a second takes no room for them from the heap.
  template <class T>
  using Stack = boost::container::small_vector<T, 4>;

  Stack<bool> weights;
  Stack<Color> colors;
  Stack<float> sizes;

private:
  // False means that the tag is unknown or its value unusable; `Read` then returns 0 and the "<"
  // is shown like any other character. Closing tags are accepted even when nothing is open, so a
  // stray "</b>" disappears.
  bool Apply(std::string_view tag) {
    if (tag == "b") return Open(weights, std::optional(true));
    if (tag == "/b") return Close(weights);
    if (tag == "/color") return Close(colors);
    if (tag == "/size") return Close(sizes);
    // Without a "=", `find` gives npos and adding 1 wraps to 0. The value is then the whole tag,
    // which does no harm as both prefixes below need the "=".
    const std::string value = Text::Replace(tag.substr(tag.find('=') + 1), "\"", "");
    if (tag.starts_with("color=")) return Open(colors, ParseColor(value));
    return tag.starts_with("size=") && Open(sizes, ParseSize(value));
  }

  // A name from the table wins over whatever `Color::Parse` made of it. The alpha is multiplied by
  // the style's and not by that of the enclosing tag, so nested colours do not fade further with
  // each level.
  std::optional<Color> ParseColor(std::string_view value) const {
    std::optional<Color> color = Color::Parse(value);
    for (const auto& [name, named] : kNamedColors)
      if (name == value) color = named;
    if (color) color->a *= colors.front().a;
    return color;
  }

  // A share is of the style's size, not of the enclosing tag's: "80%" in a style of 40 gives 32,
  // however deep it is nested.
  std::optional<float> ParseSize(std::string_view value) const {
    const bool isShare = value.ends_with('%');
    std::optional<float> size = Text::ParseFloat(value.substr(0, value.size() - isShare));
    if (size && isShare) *size *= sizes.front() / 100;
    // An empty optional compares as less than any number, so a failed parse is turned down here
    // along with zero and negative sizes.
    return size > 0.f && size <= kMaxTagSize ? size : std::nullopt;
  }

  template <class T>
  static bool Open(Stack<T>& stack, const std::optional<T>& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }

  static bool Close(auto& stack) {
    if (stack.size() > 1) stack.pop_back();
    return true;
  }
};

}  // namespace

std::vector<StyledCharacter> ReadStyledText(std::string_view text, const TextStyle& style) {
  std::vector<StyledCharacter> characters;
  ReadStyledText(text, style, characters);
  return characters;
}

void ReadStyledText(std::string_view text, const TextStyle& style, std::vector<StyledCharacter>& characters) {
  characters.clear();
  OpenTags tags(style);
  // There is no step in the loop header: a tag adds its length, and `NextCodePoint` or the emoji
  // branch moves `offset` otherwise.
  for (size_t offset = 0; offset < text.size();) {
    const std::string_view rest = text.substr(offset);
    if (const size_t tagLength = style.hasMarkup ? tags.Read(rest) : 0) {
      offset += tagLength;
      continue;
    }

    // The offset has to be stored before `NextCodePoint` moves it on.
    StyledCharacter character{.offset = offset, .size = tags.sizes.back(), .color = tags.colors.back()};
    character.code = Text::NextCodePoint(text, offset);
    // As a control character a tab would get no glyph and no width; as a space it also lets a line
    // wrap.
    if (character.code == '\t') character.code = ' ';
    if (const std::string_view emoji = LeadingEmoji(rest); !emoji.empty()) {
      character.emoji = Sprite::Load("emoji/" + std::string(emoji));
      character.advance = kEmojiEms * character.size;
      // `NextCodePoint` has passed only the first code point, while the emoji may hold several, so
      // the offset is set again from the start.
      offset = character.offset + emoji.size();
    } else if (!IsInvisible(character.code)) {
      // Invisible characters skip this but still join the list with no advance. `TextLayout`
      // relies on that to find each "\n".
      character.glyph = Fonts::Find(character.code, tags.weights.back(), style.face);
      character.advance = character.glyph.advance * character.size;
      if (!characters.empty())
        character.kerning = Fonts::Kerning(characters.back().glyph, character.glyph) * character.size;
    }
    characters.push_back(std::move(character));
  }
}

}  // namespace Platform
