#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/core/Task.h"
#include "Platform/services/WordFilter.h"

namespace Tamblin::Chat::Feature {

/// The languages that the device may report and the filter tells apart.
enum class SystemLanguage {
  Unknown,
  English,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  Thai,
  German,
  French,
  Spanish,
  Italian,
  Portuguese,
  Russian,
  Turkish,
  Vietnamese
};

/// The device language of a code such as "ko" or "zh-Hant".
SystemLanguage ToSystemLanguage(std::string_view code);

/// Cleans every chat line before it leaves the device: the bad words of the default lists and of the player's
/// language, then web addresses. The cleaning runs on the worker and hands its result back on the main thread; the
/// selection and creation are for the main thread.
class BadWordFilter {
public:
  static inline const std::vector<std::string> DefaultSourceNames = {"english", "_global", "_emoji"};

  /// Creates whichever of the three filters is missing. Another user of the word lists (a name check) may have
  /// loaded them first; the chat still gets its filters.
  static void CreateBadWordFilter();
  static bool IsCreated();
  /// The defaults and the language's list, each once; simple matching as the language needs it.
  static void SetSource(SystemLanguage language);
  static std::string GetSourceName(SystemLanguage language);
  static bool IsSimpleCheck(SystemLanguage language);
  static const std::vector<std::string>& SourceNames();
  static bool SimpleCheck();

  /// The text cleaned by the lists selected when the work runs.
  static Platform::Task<std::string> AsyncFilter(std::string text);
  /// Whether the text holds a bad word or an address with every check on: the selected lists, simple matching
  /// included. For names; it needs none of the chat's filters.
  static bool IsBadWord(std::string_view text);
  /// Whether the text holds a bad word, addresses aside: a chat line is refused for a bad word, while its addresses
  /// are masked on the way out.
  static bool HasBadWord(std::string_view text);
  /// The text unchanged while any filter is missing.
  static std::string ReplaceAll(std::string_view text, bool simpleCheck, const std::vector<std::string>& sourceNames);
};

}  // namespace Tamblin::Chat::Feature
