/*
 * Masks bad words and web addresses in chat text, and tells whether a text holds any.
 * CreateBadWordFilter makes three shared filters and SetSource picks the word lists and the
 * matching mode; all of it sits in one process state with a mutex. ReplaceAll and AsyncFilter copy
 * the filters under the lock and match outside it, and both give the text back unchanged until the
 * three filters exist. IsBadWord and HasBadWord build filters of their own, so they work before
 * that.
 */
#include "Tamblin.Chat/Feature/BadWordFilter.h"

#include <mutex>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/core/Worker.h"

namespace Tamblin::Chat::Feature {

using Platform::WordFilter;

namespace {

/// Read by the worker while the main thread may change the selection, so both go through the lock.
struct FilterState {
  std::mutex mutex;
  std::vector<std::string> sourceNames = BadWordFilter::DefaultSourceNames;
  bool simpleCheck = false;
  // Built with the flag false and used on every text; its counterpart below is built with true and
  // runs only when simple matching is asked for.
  std::shared_ptr<const WordFilter> simpleCheckDisable;
  std::shared_ptr<const WordFilter> simpleCheckEnable;
  std::shared_ptr<const WordFilter> domain;
};

Platform::ProcessState<FilterState> state;

}  // namespace

SystemLanguage ToSystemLanguage(std::string_view code) {
  const std::string lower = Platform::Text::ToLower(code);
  // A prefix counts when it is the whole code or is followed by "-" or "_": "ko-KR" becomes
  // "ko-kr" and matches "ko", while "kok" does not.
  const auto is = [&](std::string_view prefix) {
    return lower == prefix || lower.starts_with(std::string(prefix) + "-") ||
           lower.starts_with(std::string(prefix) + "_");
  };
  // Must come before the table, where "zh-cn" would match the plain "zh". These are whole codes,
  // so "zh-hans-cn" falls through to Chinese, which has the same word list.
  if (lower == "zh-hans" || lower == "zh-cn" || lower == "zh_cn" || lower == "zh-sg")
    return SystemLanguage::ChineseSimplified;
  if (lower == "zh-hant" || lower == "zh-tw" || lower == "zh_tw" || lower == "zh-hk")
    return SystemLanguage::ChineseTraditional;
  const std::pair<std::string_view, SystemLanguage> codes[] = {
      {"zh", SystemLanguage::Chinese}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
      {"th", SystemLanguage::Thai},    {"de", SystemLanguage::German},   {"fr", SystemLanguage::French},
      {"es", SystemLanguage::Spanish}, {"it", SystemLanguage::Italian},  {"pt", SystemLanguage::Portuguese},
      {"ru", SystemLanguage::Russian}, {"tr", SystemLanguage::Turkish},  {"vi", SystemLanguage::Vietnamese},
      {"en", SystemLanguage::English}};
  for (const auto& [prefix, language] : codes)
    if (is(prefix)) return language;
  return SystemLanguage::Unknown;
}

void BadWordFilter::CreateBadWordFilter() {
  FilterState& current = *state;
  const std::scoped_lock lock(current.mutex);
  if (!current.domain) current.domain = std::make_shared<WordFilter>(WordFilter::Kind::Domains, false);
  // Filled one by one, so a repeated call keeps the filters that exist and adds the rest.
  if (!current.simpleCheckEnable)
    current.simpleCheckEnable = std::make_shared<WordFilter>(WordFilter::Kind::BadWords, true);
  if (!current.simpleCheckDisable)
    current.simpleCheckDisable = std::make_shared<WordFilter>(WordFilter::Kind::BadWords, false);
}

bool BadWordFilter::IsCreated() {
  FilterState& current = *state;
  const std::scoped_lock lock(current.mutex);
  return current.domain && current.simpleCheckEnable && current.simpleCheckDisable;
}

std::string BadWordFilter::GetSourceName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: return "chinese";
    case SystemLanguage::Japanese: return "japanese";
    case SystemLanguage::Korean: return "korean";
    case SystemLanguage::Thai: return "thai";
    case SystemLanguage::German: return "german";
    case SystemLanguage::French: return "french";
    case SystemLanguage::Spanish: return "spanish";
    case SystemLanguage::Italian: return "italian";
    case SystemLanguage::Portuguese: return "portuguese";
    case SystemLanguage::Russian: return "russian";
    case SystemLanguage::Turkish: return "turkish";
    case SystemLanguage::Vietnamese: return "vietnamese";
    case SystemLanguage::English: return "english";
    case SystemLanguage::Unknown: break;
  }
  return "unknown";
}

bool BadWordFilter::IsSimpleCheck(SystemLanguage language) {
  // Going by the list name covers all three Chinese values at once.
  return GetSourceName(language) == "chinese" || language == SystemLanguage::Japanese ||
         language == SystemLanguage::Korean || language == SystemLanguage::Thai;
}

void BadWordFilter::SetSource(SystemLanguage language) {
  std::vector<std::string> names = DefaultSourceNames;
  // Keeps each list once: English leaves the three defaults as they are, Korean makes "korean" the
  // fourth. Unknown adds the name "unknown".
  if (const std::string name = GetSourceName(language); std::ranges::find(names, name) == names.end())
    names.push_back(name);
  FilterState& current = *state;
  const std::scoped_lock lock(current.mutex);
  // Both change under one lock, so AsyncFilter never pairs the new lists with the old matching
  // mode.
  current.sourceNames = std::move(names);
  current.simpleCheck = IsSimpleCheck(language);
}

const std::vector<std::string>& BadWordFilter::SourceNames() { return state->sourceNames; }

bool BadWordFilter::SimpleCheck() { return state->simpleCheck; }

std::string BadWordFilter::ReplaceAll(std::string_view text, bool simpleCheck,
                                      const std::vector<std::string>& sourceNames) {
  std::shared_ptr<const WordFilter> disable, enable, domain;
  {
    FilterState& current = *state;
    const std::scoped_lock lock(current.mutex);
    // The copied pointers keep the filters alive after the lock is released, so a long replacement
    // does not hold up other users of the state.
    disable = current.simpleCheckDisable;
    enable = current.simpleCheckEnable;
    domain = current.domain;
  }
  if (!disable || !enable || !domain) return std::string(text);
  // Each pass works on the output of the one before; addresses are masked last.
  std::string result = disable->Replace(text, sourceNames);
  if (simpleCheck) result = enable->Replace(result, sourceNames);
  return domain->Replace(result);
}

bool BadWordFilter::IsBadWord(std::string_view text) {
  return HasBadWord(text) || WordFilter(WordFilter::Kind::Domains, false).Finds(text);
}

bool BadWordFilter::HasBadWord(std::string_view text) {
  std::vector<std::string> names;
  {
    FilterState& current = *state;
    const std::scoped_lock lock(current.mutex);
    names = current.sourceNames;
  }
  // The flag is true here whatever SetSource chose, so this check can be stricter than the
  // masking.
  return WordFilter(WordFilter::Kind::BadWords, true).Finds(text, names);
}

Platform::Task<std::string> BadWordFilter::AsyncFilter(std::string text) {
  // The state is process state, which the worker may not reach, so what it needs is handed over as shared values.
  FilterState& current = *state;
  std::shared_ptr<const WordFilter> disable, enable, domain;
  std::vector<std::string> names;
  bool simple = false;
  {
    const std::scoped_lock lock(current.mutex);
    disable = current.simpleCheckDisable;
    enable = current.simpleCheckEnable;
    domain = current.domain;
    // The selection is taken at the call, not when the worker starts; a SetSource in between
    // affects only later texts.
    names = current.sourceNames;
    simple = current.simpleCheck;
  }
  return Platform::Worker::Run([text = std::move(text), disable, enable, domain, names, simple] {
    if (!disable || !enable || !domain) return text;
    std::string result = disable->Replace(text, names);
    if (simple) result = enable->Replace(result, names);
    return domain->Replace(result);
  });
}

}  // namespace Tamblin::Chat::Feature
