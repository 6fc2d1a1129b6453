#pragma once

#include "Platform/core/Event.h"
#include "Platform/core/Text.h"

namespace Platform {

/// Turns terms into the player's language. `content/text/<language>.json` is one object from term to text; a term
/// that a language lacks falls back to English.
namespace Localization {

inline constexpr std::string_view kDefaultLanguage = "en";

/// A term that no file has is reported as missing and shown as it is. The empty term is the empty text.
std::string Get(std::string_view term);
/// The term's text with its placeholders filled; see `Text::FormatList`.
template <class... Args>
std::string Format(std::string_view term, const Args&... args) {
  return Text::Format(Get(term), args...);
}
bool Has(std::string_view term);

const std::string& Language();
/// Returns false, and changes nothing, when there is no readable file for that language.
bool SetLanguage(std::string_view language);
Event<>& OnLanguageChanged();

/// Gives a term a text until shutdown, whatever the files say. For tests and previews.
void Override(std::string term, std::string text);

}  // namespace Localization
}  // namespace Platform
