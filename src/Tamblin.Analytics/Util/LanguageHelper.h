#pragma once

#include <string>
#include <string_view>

namespace Tamblin::Analytics::Util {

namespace LanguageHelper {
/// The service's code for the device's language: two letters, "zh-cn" or "zh-tw" for the written forms of Chinese,
/// "zz" when the device names none, and "en" for a language the service does not know.
std::string LanguageTo2LetterISOCode();
/// The same for a language and region such as "pt" and "BR".
std::string CodeOf(std::string_view language, std::string_view country);
}  // namespace LanguageHelper

}  // namespace Tamblin::Analytics::Util
