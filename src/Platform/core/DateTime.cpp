/*
 * Keeps a moment as one count of 100-nanosecond ticks since the start of year 1, and works out
 * calendar parts from it through std::chrono when asked. Results that could leave the years 1 to
 * 9999 pass a range check that throws `std::out_of_range`. Parsing relies on the same exception:
 * the scanner throws at the first thing out of place, and `Parse` turns that into an empty result.
 * Formatting goes the other way, run by run over the pattern, and JSON is built on both.
 */
#include "Platform/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Platform/core/Json.h"
#include "Platform/core/Text.h"

namespace Platform {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
// A tick is a ten-millionth of a second, so seven digits hold a fraction exactly.
constexpr size_t kFractionDigits = 7;

constexpr std::int64_t TicksAt(chrono::sys_days day) { return (day - kFirstDay).count() * TimeSpan::kTicksPerDay; }

constexpr std::int64_t kEpochTicks = TicksAt(chrono::year(1970) / 1 / 1);
// The last tick of year 9999, one before year 10000 begins.
constexpr std::int64_t kMaxTicks = TicksAt(chrono::year(kLastYear + 1) / 1 / 1) - 1;

void RequireWithin(std::int64_t value, std::int64_t min, std::int64_t max) {
  if (value < min || value > max) throw std::out_of_range("no such date or time");
}

chrono::year_month_day CalendarDay(std::int64_t ticks) {
  return kFirstDay + chrono::days(ticks / TimeSpan::kTicksPerDay);
}

DateTime FromUnix(std::int64_t count, std::int64_t ticksPerUnit) {
  // Bounding the count first keeps the multiplication and the sum within 64 bits. `FromTicks` then
  // applies the exact range.
  RequireWithin(count, -kMaxTicks / ticksPerUnit, kMaxTicks / ticksPerUnit);
  return DateTime::FromTicks(kEpochTicks + count * ticksPerUnit);
}

/// What a run of one letter in a format stands for.
std::string FormatRun(const DateTime& date, char letter, size_t length) {
  const auto padded = [length](int number) { return fmt::format("{:0{}}", number, length); };
  switch (letter) {
    case 'y': return padded(length <= 2 ? date.Year() % 100 : date.Year());
    case 'M': return padded(date.Month());
    case 'd': return padded(date.Day());
    case 'H': return padded(date.Hour());
    // Maps 0 to 12, 12 to 12 and 13 to 1.
    case 'h': return padded((date.Hour() + 11) % 12 + 1);
    case 'm': return padded(date.Minute());
    case 's': return padded(date.Second());
    // The fraction is cut, not rounded: a quarter of a second is "2500000", and "ff" shows "25".
    case 'f': return fmt::format("{:07}", date.Ticks() % TimeSpan::kTicksPerSecond).substr(0, length);
    case 't': return std::string(date.Hour() < 12 ? "AM" : "PM").substr(0, length);
    default: return std::string(length, letter);
  }
}

/// Reads a date from left to right. Whatever is out of place throws, like a date out of range.
class DateScanner {
public:
  explicit DateScanner(std::string_view text) : rest(text) {}

  DateTime Read() {
    const int year = Number(4, 4);
    const int month = NumberAfter("-/.");
    const int day = NumberAfter("-/.");
    DateTime date(year, month, day);
    if (Skip(" T")) {
      const int hour = Number(1, 2);
      const int minute = NumberAfter(":");
      date = DateTime(year, month, day, hour, minute, Skip(":") ? Number(1, 2) : 0);
      if (Skip(".")) date = date + Fraction();
      // Local time minus its offset is UTC: 17:05+09:00 becomes 08:05. Without a zone the offset
      // is zero and the time stays as written.
      date = date - ZoneOffset();
    }
    // Text left over after the date makes the whole input invalid.
    RequireWithin(std::ssize(rest), 0, 0);
    return date;
  }

private:
  bool Skip(std::string_view anyOf) {
    if (rest.empty() || anyOf.find(rest.front()) == anyOf.npos) return false;
    rest.remove_prefix(1);
    return true;
  }

  std::string_view Digits(int min, size_t max) {
    // When only digits remain the search gives npos, and `max` is then the limit.
    const std::string_view digits = rest.substr(0, std::min(rest.find_first_not_of("0123456789"), max));
    RequireWithin(std::ssize(digits), min, INT64_MAX);
    rest.remove_prefix(digits.size());
    return digits;
  }

  int Number(int minDigits, size_t maxDigits) { return *Text::ParseInt(Digits(minDigits, maxDigits)); }

  int NumberAfter(std::string_view separators) {
    if (!Skip(separators)) throw std::out_of_range("a separator is missing");
    return Number(1, 2);
  }

  TimeSpan Fraction() {
    std::string digits(Digits(1, rest.size()));
    // Pads or cuts to whole ticks: "25" becomes 2500000, and digits past the seventh are dropped.
    digits.resize(kFractionDigits, '0');
    return TimeSpan::FromTicks(*Text::ParseInt(digits));
  }

  TimeSpan ZoneOffset() {
    // Has to look at the sign before `Skip` consumes it.
    const bool isBehind = rest.starts_with('-');
    if (Skip("Z") || !Skip("+-")) return {};
    const int hours = Number(2, 2);
    Skip(":");
    const int minutes = Number(2, 2);
    RequireWithin(hours, 0, 14);
    RequireWithin(minutes, 0, 59);
    // The sign applies to hours and minutes together, so "-05:30" is -330 minutes.
    return TimeSpan::FromMinutes((isBehind ? -1 : 1) * (hours * 60 + minutes));
  }

  std::string_view rest;
};

}  // namespace

TimeSpan TimeSpan::Of(double count, std::int64_t ticksPerUnit) {
  // Written as a negated "within" so that NaN, for which every comparison is false, throws too.
  // The limit also keeps the casts below within 64 bits.
  if (!(std::abs(count) * static_cast<double>(ticksPerUnit) <= static_cast<double>(kMaxTicks)))
    throw std::out_of_range("the time span is too long");
  // Whole units are multiplied as integers: a double cannot hold the ticks of more than 28 years.
  const double whole = std::trunc(count);
  return TimeSpan(static_cast<std::int64_t>(whole) * ticksPerUnit +
                  std::llround((count - whole) * static_cast<double>(ticksPerUnit)));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  // `DaysInMonth` checks the year and month before the day is compared, so 29 February passes in
  // leap years only.
  RequireWithin(day, 1, DaysInMonth(year, month));
  RequireWithin(hour, 0, 23);
  RequireWithin(minute, 0, 59);
  RequireWithin(second, 0, 59);
  ticks = TicksAt(chrono::year(year) / month / day) + ((hour * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
  RequireWithin(ticks, 0, kMaxTicks);
  DateTime date;
  date.ticks = ticks;
  return date;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) { return FromUnix(seconds, TimeSpan::kTicksPerSecond); }

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  return FromUnix(milliseconds, TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::MaxValue() { return FromTicks(kMaxTicks); }

DateTime DateTime::UnixEpoch() { return FromTicks(kEpochTicks); }

int DateTime::DaysInMonth(int year, int month) {
  RequireWithin(year, 1, kLastYear);
  RequireWithin(month, 1, 12);
  return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  try {
    return DateScanner(Text::Trim(text)).Read();
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::string DateTime::ToString(std::string_view format) const {
  std::string text;
  while (!format.empty()) {
    size_t length = 0;
    if (format.front() == '\\') {
      // A backslash at the very end adds nothing. Its length of 2 goes past the text, which the
      // clamp at the end of the loop allows for.
      text += format.substr(1, 1);
      length = 2;
    } else if (format.front() == '\'') {
      // Without a closing quote, the rest of the format is taken literally.
      const std::string_view quoted = format.substr(1, format.find('\'', 1) - 1);
      text += quoted;
      length = quoted.size() + 2;
    } else {
      length = std::min(format.find_first_not_of(format.front()), format.size());
      text += FormatRun(*this, format.front(), length);
    }
    format.remove_prefix(std::min(length, format.size()));
  }
  return text;
}

std::int64_t DateTime::ToUnixSeconds() const {
  // Each side is divided separately, so moments before 1970 round down: one millisecond before the
  // epoch is second -1. `ToUnixMilliseconds` depends on this, as -1000 + 999 gives -1.
  return ticks / TimeSpan::kTicksPerSecond - kEpochTicks / TimeSpan::kTicksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const { return ToUnixSeconds() * 1000 + Millisecond(); }

int DateTime::Year() const { return static_cast<int>(CalendarDay(ticks).year()); }

int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).month())); }

int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).day())); }

// The C encoding counts from Sunday as 0, so the order of `DayOfWeek` must stay as it is.
DayOfWeek DateTime::Weekday() const { return static_cast<DayOfWeek>(chrono::weekday(CalendarDay(ticks)).c_encoding()); }

int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DateTime DateTime::AddMonths(int count) const {
  // Months are counted from 0 so that division splits them cleanly. 31 January 2024 plus 1 is
  // 24289, which gives year 2024 and month 2, and the day becomes 29. The 64-bit sum cannot
  // overflow for any count, and `DaysInMonth` rejects a year out of range.
  const std::int64_t months = std::int64_t{Year()} * 12 + Month() - 1 + count;
  const int year = static_cast<int>(months / 12);
  const int month = static_cast<int>(months % 12) + 1;
  return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

DateTime DateTime::operator+(TimeSpan span) const {
  // Limits the span before adding, as a sum that overflowed could not be checked afterwards.
  RequireWithin(span.Ticks(), -kMaxTicks, kMaxTicks);
  return FromTicks(ticks + span.Ticks());
}

void ReadJson(const JsonReader& json, DateTime& value) {
  const std::optional<DateTime> date = DateTime::Parse(json.Text());
  if (!date) json.Fail("not a date");
  value = *date;
}

void WriteJson(JsonWriter json, const DateTime& value) {
  std::string text = value.ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
  // The erasing stops at the point at the latest, so zeros of the seconds survive: "10.2500000"
  // becomes "10.25", and "10.0000000" becomes "10." and then "10".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  json.SetText(text);
}

}  // namespace Platform
