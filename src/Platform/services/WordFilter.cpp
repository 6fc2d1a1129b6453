#include "Platform/services/WordFilter.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "Platform/core/Text.h"
#include "Platform/storage/Content.h"
#include "Platform/storage/Files.h"

namespace Platform {
namespace {

using Word = std::u32string;

char32_t Fold(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

/// Letters, digits and every character beyond ASCII (Hangul, emoji) make up words; the rest of ASCII separates them.
bool IsWordCharacter(char32_t c) {
  return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/// The lists loaded so far, by name, shared by every filter of the process and never changed once loaded.
class Lists {
public:
  std::shared_ptr<const std::vector<Word>> Get(const std::string& name) {
    const std::scoped_lock lock(mutex);
    auto& list = loaded[name];
    if (!list) list = Load(name);
    return list;
  }

  bool IsLoaded() {
    const std::scoped_lock lock(mutex);
    return !loaded.empty();
  }

private:
  static std::shared_ptr<const std::vector<Word>> Load(const std::string& name) {
    auto words = std::make_shared<std::vector<Word>>();
    // A name is a plain file name, so it can never reach outside the folder.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return words;
    const std::optional<std::string> text = Files::Read(Content::Folder() / "filter" / (name + ".txt"));
    if (!text) return words;
    for (const std::string& line : Text::Split(*text, '\n', Text::Empties::Skip)) {
      const std::string_view trimmed = Text::Trim(line);
      if (trimmed.empty() || trimmed.starts_with('#')) continue;
      Word word;
      for (const char32_t c : Text::Decode(trimmed)) word += Fold(c);
      words->push_back(std::move(word));
    }
    // Longer words first, so that a phrase is masked whole rather than its first word alone.
    std::ranges::stable_sort(*words, std::greater{}, &Word::size);
    return words;
  }

  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const std::vector<Word>>> loaded;
};

Lists& SharedLists() {
  static Lists lists;
  return lists;
}

struct Decoded {
  std::u32string folded;
  /// The byte where each code point begins, and one past the end.
  std::vector<size_t> starts;
};

Decoded DecodeText(std::string_view text) {
  Decoded decoded;
  for (size_t at = 0; at < text.size();) {
    decoded.starts.push_back(at);
    decoded.folded += Fold(Text::NextCodePoint(text, at));
  }
  decoded.starts.push_back(text.size());
  return decoded;
}

/// A web address: a run of word characters, dots and hyphens whose last dot is followed by a listed ending, with
/// a scheme before it and a path after it if there are.
void FindDomains(const Decoded& text, const std::vector<Word>& endings, std::vector<std::pair<size_t, size_t>>& found) {
  const std::u32string& s = text.folded;
  const auto isHostCharacter = [](char32_t c) { return c < 0x80 && (IsWordCharacter(c) || c == '-' || c == '.'); };
  for (size_t begin = 0; begin < s.size();) {
    if (!isHostCharacter(s[begin]) || s[begin] == '.') {
      ++begin;
      continue;
    }
    size_t end = begin;
    while (end < s.size() && isHostCharacter(s[end])) ++end;
    size_t hostEnd = end;
    while (hostEnd > begin && s[hostEnd - 1] == '.') --hostEnd;
    const std::u32string_view host(s.data() + begin, hostEnd - begin);
    const size_t dot = host.find('.');
    const bool isAddress = dot != host.npos && dot > 0 && std::ranges::any_of(endings, [&](const Word& ending) {
                             return host.size() > ending.size() + 1 && host.ends_with(ending) &&
                                    host[host.size() - ending.size() - 1] == '.';
                           });
    if (isAddress) {
      size_t from = begin;
      for (const std::u32string_view scheme : {U"https://", U"http://"})
        if (from >= scheme.size() && std::u32string_view(s).substr(from - scheme.size(), scheme.size()) == scheme)
          from -= scheme.size();
      size_t to = hostEnd;
      if (to < s.size() && (s[to] == '/' || s[to] == ':'))
        while (to < s.size() && s[to] > ' ' && s[to] < 0x80) ++to;
      found.emplace_back(from, to);
    }
    begin = end;
  }
}

void FindWords(const Decoded& text, const std::vector<Word>& words, bool simple,
               std::vector<std::pair<size_t, size_t>>& found) {
  const std::u32string& s = text.folded;
  // Simple matching reads the text with its separators left out, and maps each match back.
  std::u32string squeezed;
  std::vector<size_t> origin;
  for (size_t at = 0; at < s.size(); ++at)
    if (!simple || IsWordCharacter(s[at])) {
      squeezed += s[at];
      origin.push_back(at);
    }
  for (const Word& word : words) {
    if (word.empty()) continue;
    const bool isCompact = std::ranges::all_of(word, IsWordCharacter);
    const std::u32string& haystack = simple && isCompact ? squeezed : s;
    for (size_t at = haystack.find(word); at != std::u32string::npos; at = haystack.find(word, at + 1)) {
      size_t begin = at, end = at + word.size();
      if (simple && isCompact) {
        begin = origin[at];
        end = origin[at + word.size() - 1] + 1;
      } else if (!simple) {
        // A plain match stands alone, unless the word is made of characters that never stand alone (emoji).
        const bool isWordy = IsWordCharacter(word.front()) && word.front() < 0x1F000;
        if (isWordy && ((begin > 0 && IsWordCharacter(s[begin - 1])) || (end < s.size() && IsWordCharacter(s[end]))))
          continue;
      }
      found.emplace_back(begin, end);
    }
  }
}

}  // namespace

WordFilter::WordFilter(Kind kind, bool simpleMatching) : kind(kind), simpleMatching(simpleMatching) {}

bool WordFilter::IsServiceLoaded() { return SharedLists().IsLoaded(); }

std::vector<WordFilter::Span> WordFilter::FindSpans(std::string_view text, std::span<const std::string> lists) const {
  const Decoded decoded = DecodeText(text);
  std::vector<std::pair<size_t, size_t>> found;
  if (kind == Kind::Domains)
    FindDomains(decoded, *SharedLists().Get("domains"), found);
  else
    for (const std::string& name : lists) FindWords(decoded, *SharedLists().Get(name), simpleMatching, found);
  std::vector<Span> spans;
  for (const auto& [begin, end] : found) spans.push_back({begin, end});
  return spans;
}

std::string WordFilter::Replace(std::string_view text, std::span<const std::string> lists) const {
  const Decoded decoded = DecodeText(text);
  std::vector<bool> masked(decoded.folded.size(), false);
  for (const Span& span : FindSpans(text, lists))
    for (size_t at = span.begin; at < span.end; ++at) masked[at] = true;
  std::string result;
  for (size_t at = 0; at < masked.size(); ++at) {
    // Separators inside a masked run keep their place, so that the sentence still reads.
    if (masked[at] && (kind == Kind::Domains || IsWordCharacter(decoded.folded[at])))
      result += '*';
    else
      result.append(text.substr(decoded.starts[at], decoded.starts[at + 1] - decoded.starts[at]));
  }
  return result;
}

bool WordFilter::Finds(std::string_view text, std::span<const std::string> lists) const {
  return !FindSpans(text, lists).empty();
}

}  // namespace Platform
