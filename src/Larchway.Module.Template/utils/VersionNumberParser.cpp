/*
 * Splits a version at its dots, reads the first three parts and weighs them into one int. The
 * helpers pass failure on as an empty optional, and the public functions turn it into 0. Only
 * ParseVersionNumber uses the cache.
 */
#include "Larchway.Module.Template/utils/VersionNumberParser.h"

#include <charconv>
#include <limits>
#include <map>
#include <vector>

#include "Platform/core/ProcessState.h"

using Platform::ProcessState;

namespace {

// Holds only texts that could be read; a bad one is parsed again each time.
ProcessState<std::map<std::string, int, std::less<>>> parsedVersions;

// Order holds while minor and patch stay below 100: "1.100.0" and "2.0.0" both give 20000.
constexpr std::int64_t kMajorWeight = 10000;
constexpr std::int64_t kMinorWeight = 100;

// Gives 7 for " +7 ", and nothing for "", "7a" or a number outside an int. from_chars accepts a
// minus but no plus, so the plus is removed first; in "+-7" it stays and makes the read fail.
std::optional<std::int64_t> ReadPart(std::string_view part) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = part.find_first_not_of(kSpace);
  if (first == part.npos) return std::nullopt;
  part = part.substr(first, part.find_last_not_of(kSpace) - first + 1);
  // One sign at most.
  if (part.starts_with('+') && !part.substr(1).starts_with('-')) part.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
  if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return number;
}

std::optional<int> Combine(std::span<const std::string> parts) {
  if (parts.size() < 3) return std::nullopt;
  const std::optional<std::int64_t> major = ReadPart(parts[0]), minor = ReadPart(parts[1]), patch = ReadPart(parts[2]);
  if (!major || !minor || !patch) return std::nullopt;
  // Each part fits an int, so the sum fits 64 bits.
  const std::int64_t number = *major * kMajorWeight + *minor * kMinorWeight + *patch;
  // "214748.36.47" gives exactly 2147483647, the largest 32-bit int; a patch of 48 would be
  // refused.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

std::vector<std::string> Split(std::string_view version) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t dot = version.find('.', start);
    // At the last part dot is npos, and substr cuts the huge count at the end of the text. "1.2."
    // gives a third, empty part, which ReadPart refuses.
    parts.emplace_back(version.substr(start, dot - start));
    if (dot == version.npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

namespace VersionNumberParser {

int ParseVersionNumber(std::optional<std::string_view> versionNumberString) {
  if (!versionNumberString) return 0;
  if (const auto known = parsedVersions->find(*versionNumberString); known != parsedVersions->end())
    return known->second;
  const std::optional<int> number = Combine(Split(*versionNumberString));
  if (!number) return 0;
  parsedVersions->emplace(std::string(*versionNumberString), *number);
  return *number;
}

int StringToVersionNumber(std::string_view version) { return StringArrayToVersionNumber(Split(version)); }

int StringArrayToVersionNumber(std::span<const std::string> splitVersion) { return Combine(splitVersion).value_or(0); }

}  // namespace VersionNumberParser
