/*
 * Looks terms up in three tables, where the first hit wins: overrides, the current language, then
 * the default language. The tables live in process state together with the language's name.
 * `SetLanguage` replaces only the middle table, so overrides survive a change of language.
 */
#include "Platform/core/Localization.h"

#include <map>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/storage/Content.h"

namespace Platform {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

std::string FileOf(std::string_view language) { return fmt::format("text/{}.json", language); }

// Turns only a `FormatError` into `nullopt`, after logging it; other exceptions pass through.
std::optional<Table> ReadTable(std::string_view language) {
  try {
    return Read<Table>(Content::ReadJson(FileOf(language)));
  } catch (const FormatError& error) {
    Log::Error("{}", error.what());
    return std::nullopt;
  }
}

struct Terms {
  const std::string* Find(std::string_view term) const {
    for (const Table* table : {&overrides, &translated, &fallback})
      if (const auto found = table->find(term); found != table->end()) return &found->second;
    return nullptr;
  }

  std::string language{Localization::kDefaultLanguage};
  Table overrides;
  // Empty until the first change of language, so lookups at the start fall through to `fallback`.
  Table translated;
  Table fallback = ReadTable(Localization::kDefaultLanguage).value_or(Table());
};

ProcessState<Terms> terms;
ProcessState<Event<>> languageChanged;

}  // namespace

std::string Localization::Get(std::string_view term) {
  if (term.empty()) return {};
  if (const std::string* text = terms->Find(term)) return *text;
  Log::Missing("term", term);
  return std::string(term);
}

bool Localization::Has(std::string_view term) { return terms->Find(term) != nullptr; }

const std::string& Localization::Language() { return terms->language; }

bool Localization::SetLanguage(std::string_view language) {
  if (language == terms->language) return true;
  // Reads the new table before anything is changed, so a failure leaves the old language whole.
  std::optional<Table> table = Content::Exists(FileOf(language)) ? ReadTable(language) : std::nullopt;
  if (!table) return false;
  terms->translated = std::move(*table);
  terms->language = language;
  // Raised last, so that listeners who fetch their texts again already get the new language.
  languageChanged->Raise();
  return true;
}

Event<>& Localization::OnLanguageChanged() { return *languageChanged; }

void Localization::Override(std::string term, std::string text) { terms->overrides[std::move(term)] = std::move(text); }

}  // namespace Platform
