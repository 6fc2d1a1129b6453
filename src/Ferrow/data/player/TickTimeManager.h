#pragma once

#include "Ferrow/data/player/HandlerList.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Task.h"

/// The game's one-second tick, for the whole run: lives recovery, the play-time counter and the countdowns on screen
/// hang on it. It runs on game time, so a handler never runs in the middle of other game code.
class TickTimeManager {
public:
  TickTimeManager() = delete;

  /// The first handler starts the tick, which calls every handler at once and then once a second.
  static void AddEvent(HandlerList::Function handler);
  template <class Owner, class Class>
  static void AddEvent(Owner* owner, void (Class::*handler)()) {
    state->onTimeTick.Add(owner, handler);
    StartTimer();
  }
  /// The tick goes on without it.
  static void RemoveEvent(HandlerList::Function handler) { state->onTimeTick.Remove(handler); }
  template <class Owner, class Class>
  static void RemoveEvent(Owner* owner, void (Class::*handler)()) {
    state->onTimeTick.Remove(owner, handler);
  }

  static bool isTimerStart() { return state->isTimerStart; }

private:
  struct State {
    HandlerList onTimeTick;
    bool isTimerStart = false;
    Platform::Task<> timer;
  };

  static void StartTimer();
  static Platform::Task<> TimeTick();

  static inline Platform::ProcessState<State> state;
};
