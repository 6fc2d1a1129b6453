/*
 * Converts between date-times and file times by shifting the tick count from one epoch to the
 * other. The wrappers hold the raw number and differ in when they go through the player's zone.
 */
#include "Larchway.Module.Template/utils/JsonDateTime.h"

#include <limits>

#include "Platform/core/Clock.h"
#include "Platform/core/Json.h"

using namespace Platform;

namespace {

/// File times count from 1601-01-01, our ticks from the start of year 1; both in 100 nanoseconds.
const std::int64_t kFileTimeEpochTicks = DateTime(1601, 1, 1).Ticks();

DateTime FromFileTime(std::int64_t fileTime) {
  // Checked before adding, so that no value can overflow.
  const std::int64_t highest = DateTime::MaxValue().Ticks() - kFileTimeEpochTicks;
  // The lowest value allowed lands on tick 0 and the highest on the last date.
  return DateTime::FromTicks(std::clamp(fileTime, -kFileTimeEpochTicks, highest) + kFileTimeEpochTicks);
}

std::int64_t ToFileTime(DateTime utc) { return utc.Ticks() - kFileTimeEpochTicks; }

}  // namespace

// Unspecified is taken as local here, so only Utc skips the conversion.
JsonDateTime::JsonDateTime(DateTime dateTime, DateTimeKind kind)
    : value(ToFileTime(kind == DateTimeKind::Utc ? dateTime : Clock::Zone().ToUtc(dateTime))) {}

DateTime JsonDateTime::ToDateTime() const { return Clock::Zone().ToLocal(FromFileTime(value)); }

// Unspecified is taken as UTC here, the opposite of JsonDateTime.
JsonDateTimeUtc::JsonDateTimeUtc(DateTime dateTime, DateTimeKind kind)
    : value(ToFileTime(kind == DateTimeKind::Local ? Clock::Zone().ToUtc(dateTime) : dateTime)) {}

DateTime JsonDateTimeUtc::ToDateTime() const { return FromFileTime(value); }

// The number is not limited on reading; only ToDateTime clamps it, and the stored value stays as
// it was.
void ReadJson(const JsonReader& json, JsonDateTime& dateTime) { dateTime.value = json.Integer(); }
void WriteJson(JsonWriter json, const JsonDateTime& dateTime) { json.SetInteger(dateTime.value); }
void ReadJson(const JsonReader& json, JsonDateTimeUtc& dateTime) { dateTime.value = json.Integer(); }
void WriteJson(JsonWriter json, const JsonDateTimeUtc& dateTime) { json.SetInteger(dateTime.value); }
