/*
 * Turns dates, durations and counts into the numbers and texts that screens show. The countdown
 * setters pick a pattern by the size of the duration: clock digits go through one shared buffer,
 * while patterns with words are looked up by key and then kept. The currency and comma functions
 * go through one grouping helper, which asks for the device's separator and swaps it in for the
 * comma. The buffers, the kept formats and the cache of waits are shared by all callers, so a
 * helper that writes to a buffer clears it first.
 */
#include "Ferrow/common/utils/GameUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <unordered_map>

#include "Platform/core/Localization.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/ui/Label.h"

namespace Modules::GameUtils {
namespace {

using namespace Platform;

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;

/// The countdown formats in the language of the first countdown shown.
struct LocalizedFormats {
  std::string localizedTimeFormat;
  std::string localizedTimeFormat0;
  std::string localizedTimeFormat1;
  std::string localizedTimeFormat2;
  std::string localizedTimeFormat3;
};
ProcessState<LocalizedFormats> formats;

/// Countdowns are rewritten every second on many labels: their digits go here, so that only the label's text is made.
ProcessState<fmt::memory_buffer> digitBuffer;
/// Shared by the number formats, cleared before each use.
ProcessState<std::string> tempStringBuilder;

/// Kept for the rest of the run once found; looked up again only while it is empty.
const std::string& Captured(std::string& kept, std::string_view term) {
  // An empty result does not count as found, so a later call asks again; a non-empty one is kept.
  if (kept.empty()) kept = Localization::Get(term);
  return kept;
}

template <class... Args>
void WriteDigits(Label& text, fmt::format_string<Args...> pattern, Args&&... parts) {
  fmt::memory_buffer& buffer = *digitBuffer;
  // The buffer still holds the previous countdown. Clearing drops the text but keeps the memory
  // for the next one.
  buffer.clear();
  fmt::format_to(std::back_inserter(buffer), pattern, std::forward<Args>(parts)...);
  text.SetText(fmt::to_string(buffer));
}

struct CultureSeparator {
  std::string_view language;
  /// Empty for every country of the language that has no row of its own.
  std::string_view country;
  std::string_view separator;
};

constexpr std::string_view kNoBreakSpace = "\u00A0";

/// Where a language groups differently from English. Rows with a country come before the language's general row.
constexpr CultureSeparator kSeparators[] = {
    {"de", "CH", "\u2019"},    {"pt", "PT", kNoBreakSpace},
    {"es", "MX", ","},         {"es", "US", ","},
    {"de", "", "."},           {"es", "", "."},
    {"it", "", "."},           {"nl", "", "."},
    {"pt", "", "."},           {"id", "", "."},
    {"tr", "", "."},           {"da", "", "."},
    {"el", "", "."},           {"ro", "", "."},
    {"hr", "", "."},           {"sl", "", "."},
    {"sr", "", "."},           {"vi", "", "."},
    {"fr", "", kNoBreakSpace}, {"ru", "", kNoBreakSpace},
    {"uk", "", kNoBreakSpace}, {"pl", "", kNoBreakSpace},
    {"cs", "", kNoBreakSpace}, {"sk", "", kNoBreakSpace},
    {"sv", "", kNoBreakSpace}, {"fi", "", kNoBreakSpace},
    {"nb", "", kNoBreakSpace}, {"no", "", kNoBreakSpace},
    {"hu", "", kNoBreakSpace}, {"bg", "", kNoBreakSpace},
    {"lt", "", kNoBreakSpace}, {"lv", "", kNoBreakSpace},
    {"et", "", kNoBreakSpace},
};

/// `Text::Number` groups with commas; the device's culture may want another mark.
std::string Grouped(const FormatArgument& number) {
  const std::string grouped = Text::Number(number, "#,0");
  const std::string_view separator = GroupSeparator();
  if (separator == ",") return grouped;
  // A separator can take several bytes in UTF-8, so the text is built anew instead of overwriting
  // commas in place: "1,234,567" becomes "1.234.567" where the mark is a point.
  std::string& builder = *tempStringBuilder;
  builder.clear();
  for (const char c : grouped)
    if (c == ',')
      builder += separator;
    else
      builder += c;
  // This returns a copy, so the next call can clear the shared builder without changing a result
  // already handed out.
  return builder;
}

struct ExactHash {
  // Keys that compare equal must hash alike. NaNs can differ in their bits, so they are all sent
  // to hash 0.
  size_t operator()(float seconds) const { return std::isnan(seconds) ? 0 : std::hash<float>()(seconds); }
};
/// Exact, but with every NaN one key, so that a faulty duration cannot grow the cache on every wait.
struct ExactEqual {
  bool operator()(float a, float b) const { return a == b || (std::isnan(a) && std::isnan(b)); }
};
ProcessState<std::unordered_map<float, Wait, ExactHash, ExactEqual>> waitForSeconds;

}  // namespace

DateTime Epoch() { return DateTime::UnixEpoch(); }

DateTime ConvertToDateTime(int value) { return DateTime::FromUnixSeconds(value); }

int ConvertToTimestamp(DateTime value) {
  // Integer division drops the fraction toward zero: 1.5 seconds before the epoch gives -1, not
  // -2.
  const std::int64_t seconds = (value - Epoch()).Ticks() / TimeSpan::kTicksPerSecond;
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // Clamped while still 64 bits wide; narrowing first would wrap a date past January 2038 to a
  // wrong number.
  return static_cast<int>(std::clamp(seconds, kMin, kMax));
}

float ConvertToTimestampDouble(DateTime value) { return static_cast<float>((value - Epoch()).TotalSeconds()); }

DateTime UnixTimeStampToDateTime(double unixTimeStamp) { return Epoch().AddSeconds(unixTimeStamp); }

// Only the start is cut back to midnight, so this counts midnights passed, not full 24-hour spans:
// from 23:00 to 01:00 the next day is 1.
int GetDurationDay(DateTime startDate, DateTime curDate) { return (curDate - startDate.Date()).Days(); }

void SetLocalizedTimeFormat(Label& text, std::int64_t time) {
  if (time <= 0) {
    text.SetText("00:00:00");
  } else if (time < kSecondsPerHour) {
    WriteDigits(text, "{:02}:{:02}", time / kSecondsPerMinute, time % kSecondsPerMinute);
  } else if (time < kSecondsPerDay) {
    // 3725 seconds gives 1 hour, 125 left over for 2 minutes, and 5 seconds: "01:02:05".
    WriteDigits(text, "{:02}:{:02}:{:02}", time / kSecondsPerHour, time % kSecondsPerHour / kSecondsPerMinute,
                time % kSecondsPerMinute);
  } else {
    // From a day on the pattern gets two numbers and the rest is dropped: 93784 seconds passes 1
    // day and 2 hours.
    const std::string& format = Captured(formats->localizedTimeFormat, "TIME_FORMAT");
    text.SetText(Text::Format(format, time / kSecondsPerDay, time % kSecondsPerDay / kSecondsPerHour));
  }
}

void SetLocalizedTimeFormatLocal(Label& text, std::int64_t time) {
  LocalizedFormats& kept = *formats;
  // This test comes first so that negative ages also get the fixed text. The later branches run
  // from the longest unit down: 3725 passes 1 and 2 to the hours pattern, and 90 passes 1 and 30
  // to the minutes pattern.
  if (time <= 1)
    text.SetText(Captured(kept.localizedTimeFormat0, "TIME_FORMAT0_TEAM"));
  else if (time >= kSecondsPerDay)
    text.SetText(Text::Format(Captured(kept.localizedTimeFormat1, "TIME_FORMAT1_TEAM"), time / kSecondsPerDay,
                              time % kSecondsPerDay / kSecondsPerHour));
  else if (time >= kSecondsPerHour)
    text.SetText(Text::Format(Captured(kept.localizedTimeFormat2, "TIME_FORMAT2_TEAM"), time / kSecondsPerHour,
                              time % kSecondsPerHour / kSecondsPerMinute));
  else
    text.SetText(Text::Format(Captured(kept.localizedTimeFormat3, "TIME_FORMAT3_TEAM"), time / kSecondsPerMinute,
                              time % kSecondsPerMinute));
}

std::string ConvertToTimeFormatString(int time, bool enableSimple) {
  if (time <= 0) return enableSimple ? "00:00" : "00:00:00";
  // The short form needs both the flag and less than an hour: 125 gives "02:05" with the flag and
  // "00:02:05" without it.
  if (time < kSecondsPerHour && enableSimple) return fmt::format("{:02}:{:02}", time / 60, time % 60);
  if (time < kSecondsPerDay) return fmt::format("{:02}:{:02}:{:02}", time / 3600, time % 3600 / 60, time % 60);
  // 93784 gives "1d:02:03:04". Minutes can be taken from `time % 3600` without removing the days
  // first, because a day is a whole number of hours.
  return fmt::format("{}d:{:02}:{:02}:{:02}", time / kSecondsPerDay, time % kSecondsPerDay / 3600, time % 3600 / 60,
                     time % 60);
}

std::string ConvertToTimeFormatString2(int time) {
  if (time <= 0) return "00:00:00";
  // Here 93784 gives "1D 02H"; minutes and seconds are cut off, not rounded.
  if (time >= kSecondsPerDay) return fmt::format("{}D {:02}H", time / kSecondsPerDay, time % kSecondsPerDay / 3600);
  return fmt::format("{:02}:{:02}:{:02}", time / 3600, time % 3600 / 60, time % 60);
}

std::string_view GroupSeparator() {
  const DeviceInfo& device = DeviceInfo::Current();
  // The first matching row wins: German in Switzerland stops at its own row, while German
  // elsewhere passes it and reaches the general one. A language without a row falls through to the
  // comma.
  for (const CultureSeparator& row : kSeparators)
    if (Text::EqualsIgnoringCase(row.language, device.language) &&
        (row.country.empty() || Text::EqualsIgnoringCase(row.country, device.country)))
      return row.separator;
  return ",";
}

std::string GetCurrencyNumberString(int number) { return Grouped(number); }

std::string GetCurrencyNumberString(unsigned number) { return Grouped(number); }

std::string GetCurrencyNumberString(double number) { return Grouped(number); }

void GetThousandCommaText(Label& txtValue, int value) { txtValue.SetText(Grouped(value)); }

int UnitsOfCount(int num, int place) {
  const std::string digits = std::to_string(num);
  // Signed arithmetic lets a place past the digits show up as a negative index. For 4072 and place
  // 1 the index is 4 - 1 - 1 = 2, which is the digit 7.
  const std::int64_t index = static_cast<std::int64_t>(digits.size()) - 1 - place;
  // A place past the digits is a caller's mistake; it reads as a leading zero rather than outside the text.
  if (place < 0 || index < 0) return 0;
  return digits[static_cast<size_t>(index)] - '0';
}

namespace YieldInstructionCache {

// A `const` at namespace scope is private to its source file unless it was declared `extern`
// before, so these two definitions depend on the declarations in the header.
const Wait WaitForEndOfFrame = EndOfFrame();
const Wait WaitForFixedUpdate = FixedStep();

const Wait& WaitForSeconds(float seconds) {
  // An existing entry is left as it is and returned. References to elements of an `unordered_map`
  // survive rehashing, so handing one out is sound as long as entries are not erased.
  return waitForSeconds->try_emplace(seconds, Seconds(seconds)).first->second;
}

}  // namespace YieldInstructionCache
}  // namespace Modules::GameUtils
