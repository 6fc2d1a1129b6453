#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Masks bad words, or web addresses, in a text with '*', one for every character masked. Word lists are files
/// `content/filter/<name>.txt`, one word or phrase a line ('#' begins a comment), loaded once by name; the domain
/// filter reads `content/filter/domains.txt`, the endings that make a web address. Letters are compared without case.
///
/// A bad word matches where it stands as a word of its own. With simple matching it also matches inside a longer
/// word and across separators that someone slipped between its letters ("b.a.d"). Every method may be called from
/// any thread at once.
class WordFilter {
public:
  enum class Kind { BadWords, Domains };

  WordFilter(Kind kind, bool simpleMatching);

  /// Masks the words of these lists; a domain filter ignores the names and masks addresses.
  std::string Replace(std::string_view text, std::span<const std::string> lists = {}) const;
  /// Whether `Replace` would change the text.
  bool Finds(std::string_view text, std::span<const std::string> lists = {}) const;

  Kind GetKind() const { return kind; }
  bool IsSimpleMatching() const { return simpleMatching; }

  /// Whether the process has loaded word lists yet. A name check and the chat share one set of lists.
  static bool IsServiceLoaded();

private:
  struct Span {
    size_t begin;
    size_t end;
  };
  std::vector<Span> FindSpans(std::string_view text, std::span<const std::string> lists) const;

  Kind kind;
  bool simpleMatching;
};

}  // namespace Platform
