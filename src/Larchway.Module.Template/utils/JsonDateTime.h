#pragma once

#include <cstdint>

#include "Platform/core/DateTime.h"

namespace Platform {
class JsonReader;
class JsonWriter;
}  // namespace Platform

/// What a date-time stands for, which our zone-less `DateTime` leaves to its name: the two wrappers below convert
/// by it.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A date and time kept in JSON as a file time: a signed count of 100-nanosecond intervals since 1601-01-01 00:00
/// UTC. It reads back in the player's zone (`Clock::Zone`).
struct JsonDateTime {
  JsonDateTime() = default;
  explicit JsonDateTime(std::int64_t fileTime) : value(fileTime) {}
  /// Anything not marked UTC counts as the player's local time.
  explicit JsonDateTime(Platform::DateTime dateTime, DateTimeKind kind = DateTimeKind::Local);

  /// In the player's local time. A file time beyond the range of dates gives its nearest end.
  Platform::DateTime ToDateTime() const;

  std::int64_t value = 0;
};

/// The same file time, read and written as UTC.
struct JsonDateTimeUtc {
  JsonDateTimeUtc() = default;
  explicit JsonDateTimeUtc(std::int64_t fileTime) : value(fileTime) {}
  /// Only a date-time marked local is converted to UTC first.
  explicit JsonDateTimeUtc(Platform::DateTime dateTime, DateTimeKind kind = DateTimeKind::Utc);

  Platform::DateTime ToDateTime() const;

  std::int64_t value = 0;
};

/// Both are a plain number in JSON.
void ReadJson(const Platform::JsonReader& json, JsonDateTime& dateTime);
void WriteJson(Platform::JsonWriter json, const JsonDateTime& dateTime);
void ReadJson(const Platform::JsonReader& json, JsonDateTimeUtc& dateTime);
void WriteJson(Platform::JsonWriter json, const JsonDateTimeUtc& dateTime);
