#include "Ferrow/data/player/TickTimeManager.h"

#include "Platform/core/Wait.h"

namespace {

constexpr float kTickSeconds = 1;

}  // namespace

void TickTimeManager::AddEvent(HandlerList::Function handler) {
  state->onTimeTick.Add(handler);
  StartTimer();
}

void TickTimeManager::StartTimer() {
  if (state->isTimerStart) return;
  state->isTimerStart = true;
  state->timer = TimeTick();
}

Platform::Task<> TickTimeManager::TimeTick() {
  while (true) {
    // Each handler is contained: one that throws is logged, and the tick and the others go on.
    state->onTimeTick.Raise("one-second tick");
    co_await Platform::Seconds(kTickSeconds);
  }
}
