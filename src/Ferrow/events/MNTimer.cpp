#include "Ferrow/events/MNTimer.h"

#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"

namespace {

using namespace Platform;

constexpr std::string_view kPacificZone = "America/Los_Angeles";

/// Looked up once for the run.
ProcessState<std::optional<TimeZone>> currentTimeZoneInfo;

const TimeZone& PacificZone() {
  std::optional<TimeZone>& zone = *currentTimeZoneInfo;
  if (!zone) {
    zone = TimeZone::Find(kPacificZone);
    if (!zone) {
      // Only a machine without a zone database gets here; standard time is the nearest the calendar can come.
      Log::Warning("The zone {} is unknown; the event calendar runs on UTC-8 without daylight saving", kPacificZone);
      zone = TimeZone::Fixed(TimeSpan::FromHours(-8));
    }
  }
  return *zone;
}

}  // namespace

DateTime MNTimer::CurrentTimePST() { return UTC_To_PST(Clock::UtcNow()); }

DateTime MNTimer::UTC_To_PST(DateTime time) { return PacificZone().ToLocal(time); }
