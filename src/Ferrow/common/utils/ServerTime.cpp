#include "Ferrow/common/utils/ServerTime.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Platform/core/Clock.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"

namespace ServerTime {
namespace {

using namespace Platform;

struct State {
  DateTime serverDate = Clock::UtcNow();
  /// Real seconds since the start, which run on through pauses and ignore the time scale.
  double receivedTime = 0;
  ServerTimeState state = ServerTimeState::Invalid;
};
ProcessState<State> clock;

}  // namespace

void SetServerTime(int serverTimestamp, std::string_view serverTimeZone) {
  // The login reply names the zone; one that this machine's database lacks is counted as UTC.
  const TimeZone zone =
      Text::IsBlank(serverTimeZone) ? TimeZone() : TimeZone::Find(serverTimeZone).value_or(TimeZone());
  State& kept = *clock;
  kept.serverDate = zone.ToUtc(Modules::GameUtils::ConvertToDateTime(serverTimestamp));
  kept.receivedTime = Time::RealNow();
  kept.state = ServerTimeState::Valid;
}

DateTime GetServerTime() {
  const State& kept = *clock;
  return kept.serverDate + TimeSpan::FromSeconds(Time::RealNow() - kept.receivedTime);
}

bool TryGetServerTime(DateTime& ret) {
  ret = GetServerTime();
  return IsValidServerTime();
}

bool IsValidServerTime() { return clock->state == ServerTimeState::Valid; }

}  // namespace ServerTime
