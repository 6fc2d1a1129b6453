#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Turns "major.minor.patch" into one comparable number, major x 10000 + minor x 100 + patch: "1.2.3" is 10203.
/// Whatever cannot be read, such as fewer than three parts, a part that is no whole number or a result too large for
/// an `int`, gives 0. Parts after the third are ignored.
namespace VersionNumberParser {

/// Remembers every text that it could read. No text gives 0.
int ParseVersionNumber(std::optional<std::string_view> versionNumberString);
int StringToVersionNumber(std::string_view version);
/// Each part may carry white space around it and a sign.
int StringArrayToVersionNumber(std::span<const std::string> splitVersion);

}  // namespace VersionNumberParser
