#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// A length of time, which may be negative, in ticks of 100 nanoseconds.
class TimeSpan {
public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  /// These throw `std::out_of_range` for more than the 10,000 years that dates cover.
  static TimeSpan FromMilliseconds(double count) { return Of(count, kTicksPerMillisecond); }
  static TimeSpan FromSeconds(double count) { return Of(count, kTicksPerSecond); }
  static TimeSpan FromMinutes(double count) { return Of(count, kTicksPerMinute); }
  static TimeSpan FromHours(double count) { return Of(count, kTicksPerHour); }
  static TimeSpan FromDays(double count) { return Of(count, kTicksPerDay); }

  constexpr std::int64_t Ticks() const { return ticks; }
  /// The parts, as a clock would show them; each has the sign of the whole.
  constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

  constexpr double TotalDays() const { return In(kTicksPerDay); }
  constexpr double TotalHours() const { return In(kTicksPerHour); }
  constexpr double TotalMinutes() const { return In(kTicksPerMinute); }
  constexpr double TotalSeconds() const { return In(kTicksPerSecond); }
  constexpr double TotalMilliseconds() const { return In(kTicksPerMillisecond); }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

private:
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
  static TimeSpan Of(double count, std::int64_t ticksPerUnit);
  constexpr double In(std::int64_t unit) const { return static_cast<double>(ticks) / static_cast<double>(unit); }

  std::int64_t ticks = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date and time of day from year 1 to year 9999. It starts as the first instant of year 1, which serves as "never".
///
/// It carries no zone: it is UTC unless its name says otherwise, and `TimeZone` converts. Whatever would leave the
/// range, or name a day that does not exist, throws `std::out_of_range`.
class DateTime {
public:
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// Ticks since the start of year 1.
  static DateTime FromTicks(std::int64_t ticks);
  static DateTime FromUnixSeconds(std::int64_t seconds);
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  static constexpr DateTime MinValue() { return {}; }
  static DateTime MaxValue();
  static DateTime UnixEpoch();
  static int DaysInMonth(int year, int month);

  /// Reads "2024-03-09", with "/" or "." as well, then optionally " 17:05", ":30" and ".25"; "T" may stand for the
  /// space. With a closing "Z" or "+09:00" the result is in UTC.
  static std::optional<DateTime> Parse(std::string_view text);
  /// Fills yyyy, yy, MM, dd, HH, hh (of 12), mm, ss, their one-letter forms, tt (AM or PM) and f to fffffff. Anything
  /// else, and anything in single quotes or after a backslash, stands for itself.
  std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

  constexpr std::int64_t Ticks() const { return ticks; }
  std::int64_t ToUnixSeconds() const;
  std::int64_t ToUnixMilliseconds() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  DayOfWeek Weekday() const;
  /// From 1.
  int DayOfYear() const;
  /// The midnight that began this day.
  DateTime Date() const { return *this - TimeOfDay(); }
  TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % TimeSpan::kTicksPerDay); }

  DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
  DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
  DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
  DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
  DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
  /// A day that the new month lacks becomes its last.
  DateTime AddMonths(int count) const;

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks - other.ticks); }
  constexpr auto operator<=>(const DateTime&) const = default;

private:
  std::int64_t ticks = 0;
};

class JsonReader;
class JsonWriter;

/// "2024-03-09T17:05:30", with a fraction if there is one. Anything that `DateTime::Parse` takes is read.
void ReadJson(const JsonReader& json, DateTime& value);
void WriteJson(JsonWriter json, const DateTime& value);

}  // namespace Platform
