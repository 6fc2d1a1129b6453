/*
 * Gives the machine's time or, once the clock is set, that setting plus the frames counted since.
 * Set and each later UtcNow also publish the time to an atomic, the only state that Shared reads,
 * so another thread sees the time last read and not a running one.
 */
#include "Platform/core/Clock.h"

#include <atomic>
#include <chrono>
#include <limits>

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
/// The clock's time in ticks since the Unix epoch, for other threads, so it lives outside the process state; a shutdown
/// puts it back to none.
constexpr std::int64_t kNotShared = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> sharedTicks{kNotShared};

void Share(DateTime now) { sharedTicks = (now - DateTime::UnixEpoch()).Ticks(); }

DateTime MachineNow() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
  // Rounds down before 1970 too, where a plain cast would round towards the epoch.
  const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime::UnixEpoch() + TimeSpan::FromTicks(sinceEpoch.count());
}

}  // namespace

DateTime Clock::UtcNow() {
  if (const std::optional<Setting>& set = *setting) {
    // Counted from the setting rather than added up frame by frame, so rounding does not build up:
    // 90 frames give 1.5 seconds.
    const DateTime now = set->utc + TimeSpan::FromTicks((Time::Frame() - set->frame) * TimeSpan::kTicksPerSecond /
                                                        Time::kFramesPerSecond);
    Share(now);
    return now;
  }
  return MachineNow();
}

std::optional<DateTime> Clock::Shared() {
  // Loaded once, so that the test and the result use the same value even if another thread writes
  // in between.
  const std::int64_t ticks = sharedTicks;
  if (ticks == kNotShared) return std::nullopt;
  return DateTime::UnixEpoch() + TimeSpan::FromTicks(ticks);
}

DateTime Clock::LocalNow() { return Zone().ToLocal(UtcNow()); }

TimeZone Clock::Zone() {
  if (!*playerZone) *playerZone = TimeZone::OfSystem();
  return **playerZone;
}

void Clock::Set(DateTime utc) {
  // `setting` is empty only before the first Set, so later ones do not register the reset again.
  if (!*setting) AtShutdown([] { sharedTicks = kNotShared; });
  *setting = Setting{utc, Time::Frame()};
  Share(utc);
}

// On a clock not yet set, this starts from the machine's time and from then on follows the frames.
void Clock::Advance(TimeSpan span) { Set(UtcNow() + span); }

void Clock::SetZone(TimeZone zone) { *playerZone = zone; }

}  // namespace Platform
