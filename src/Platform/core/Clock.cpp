#include "Platform/core/Clock.h"

#include <atomic>
#include <chrono>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"

namespace Platform {
namespace {

struct Setting {
  DateTime utc;
  std::int64_t frame = 0;
};

ProcessState<std::optional<Setting>> setting;
ProcessState<std::optional<TimeZone>> playerZone;
/// Read by other threads, so it lives outside the process state; a shutdown puts it back to none.
std::atomic<std::int64_t> shiftTicks{0};

DateTime MachineNow() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
  const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime::UnixEpoch() + TimeSpan::FromTicks(sinceEpoch.count());
}

}  // namespace

DateTime Clock::UtcNow() {
  if (const std::optional<Setting>& set = *setting) {
    const DateTime now = set->utc + TimeSpan::FromTicks((Time::Frame() - set->frame) * TimeSpan::kTicksPerSecond /
                                                        Time::kFramesPerSecond);
    shiftTicks = (now - MachineNow()).Ticks();
    return now;
  }
  return MachineNow();
}

TimeSpan Clock::Shift() { return TimeSpan::FromTicks(shiftTicks); }

DateTime Clock::LocalNow() { return Zone().ToLocal(UtcNow()); }

TimeZone Clock::Zone() {
  if (!*playerZone) *playerZone = TimeZone::OfSystem();
  return **playerZone;
}

void Clock::Set(DateTime utc) {
  if (!*setting) AtShutdown([] { shiftTicks = 0; });
  *setting = Setting{utc, Time::Frame()};
  shiftTicks = (utc - MachineNow()).Ticks();
}

void Clock::Advance(TimeSpan span) { Set(UtcNow() + span); }

void Clock::SetZone(TimeZone zone) { *playerZone = zone; }

}  // namespace Platform
