/*
 * Maps the device's language and region to the code that the service uses.
 * LanguageTo2LetterISOCode reads the current device and leaves the decision to CodeOf, which
 * depends on its arguments alone.
 */
#include "Tamblin.Analytics/Util/LanguageHelper.h"

#include <algorithm>
#include <array>

#include "Platform/core/Text.h"
#include "Platform/device/DeviceInfo.h"

namespace Tamblin::Analytics::Util {

namespace {

// Codes that CodeOf returns unchanged; one added here must be lower case to be found.
constexpr std::array<std::string_view, 40> kKnownCodes{"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl",
                                                       "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is",
                                                       "id", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",
                                                       "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

// The language must come without a region: "fr" gives "fr", but "fr-CA" is not in the table and
// gives "en". The region counts for Chinese only.
std::string LanguageHelper::CodeOf(std::string_view language, std::string_view country) {
  const std::string code = Lower(language);
  if (code.empty()) return "zz";
  if (code == "zh") {
    const std::string region = Lower(country);
    if (region == "cn" || region == "sg") return "zh-cn";
    if (region == "tw" || region == "hk" || region == "mo") return "zh-tw";
    return "zh";
  }
  // Older names of the same languages.
  if (code == "iw") return "he";
  if (code == "in") return "id";
  // These aliases must be resolved before the lookup; they are not in the table and would end as
  // "en".
  if (code == "nb" || code == "nn") return "no";
  return std::ranges::find(kKnownCodes, code) != kKnownCodes.end() ? code : "en";
}

std::string LanguageHelper::LanguageTo2LetterISOCode() {
  const Platform::DeviceInfo& device = Platform::DeviceInfo::Current();
  return CodeOf(device.language, device.country);
}

}  // namespace Tamblin::Analytics::Util
