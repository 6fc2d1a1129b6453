#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "Platform/core/Routine.h"
#include "Platform/core/Time.h"
#include "Platform/core/Wait.h"

namespace Pebblegrid {

/// A wait of game seconds ends in the frame in which this little is left of it, as the scheduler counts.
inline constexpr double kStepListRoundingSeconds = 1e-5;

#ifndef NDEBUG
/// The order in which the listed steps of one kind ran, for the routines that checked builds run beside them.
struct StepOrder {
  /// Counted over the steps of every list of the kind.
  std::uint64_t stepsRun = 0;
  std::int64_t lastWakeFrame = -1;
  std::uint64_t lastWakeOrder = 0;
};

/// What a listed step has done, for the routine that checked builds run beside it.
struct StepTrace {
  /// The wait its last step ended at: the next frame, or game seconds.
  bool waitsFrame = false;
  float seconds = 0;
  int steps = 0;
  std::int64_t lastStep = -1;
  /// When its last step ran, counted in its kind's `StepOrder`.
  std::uint64_t order = 0;
  bool isOver = false;

  void Note(StepOrder& kind, bool ends, bool waitsNextFrame, float waitSeconds, bool isStopped) {
    waitsFrame = waitsNextFrame;
    seconds = waitSeconds;
    ++steps;
    lastStep = Platform::Time::Frame();
    order = ++kind.stepsRun;
    isOver = ends || isStopped;
  }
};

/// Waits as the step's own routine would have waited, and stops the program where the step did not run in the frame
/// this wakes in, or ran there in another turn among the other listed steps of its kind than this wakes in.
inline Platform::Routine ShadowSteps(std::shared_ptr<const StepTrace> trace, StepOrder& kind, const char* what) {
  for (int wake = 1; !trace->isOver; ++wake) {
    if (trace->waitsFrame)
      co_await Platform::Pause{};
    else
      co_await Platform::Pause::For(trace->seconds);
    const std::int64_t frame = Platform::Time::Frame();
    const bool isOutOfTurn = kind.lastWakeFrame == frame && trace->order <= kind.lastWakeOrder;
    if (trace->steps != wake + 1 || trace->lastStep != frame || isOutOfTurn) {
      fmt::print(stderr,
                 "a listed {} ran its step {} in frame {}, where its routine would have run step {} in frame {}{}\n",
                 what, trace->steps, trace->lastStep, wake + 1, frame,
                 isOutOfTurn ? fmt::format(", before a {} due ahead of it", what) : "");
      std::abort();
    }
    kind.lastWakeFrame = frame;
    kind.lastWakeOrder = trace->order;
  }
}
#endif

/// Steps that routines of their own would have run side by side, with nothing started between them: one strand, where
/// the first of those routines would have stood, runs them in their turns, each waiting as its routine would have
/// waited. A blast crushes hundreds of pieces in a frame, and a colour special sets off hundreds of bombs; each would
/// otherwise start a routine, be woken at each wait and be freed.
///
/// `Listed` is a bare strand (no frame or wait of its own) with a `turn` and a `list` of its own (where they lie in it
/// is the owner's choice: its steps read them with what else they read). `Derived` names how one is stepped, as
/// `void Advance(Listed&)`, which calls `Settle` with the wait its step ended at, and `void LetGoOver(Listed&)`, for
/// one found stopped at its turn; it may name `void LookAhead(std::size_t turn)`, called before each turn's step, to
/// fetch what the steps of the next turns will read.
template <class Derived, class Listed>
struct StepList {
  struct Turn {
    /// Empty once the list has let go of it.
    Listed* listed = nullptr;
    /// Of a wait of game seconds, what is left, counted down as the scheduler counts it. A wait for the next frame is
    /// one of no seconds: due in any later frame, as a wait of 0 is.
    double seconds = 0;
    /// The frame in which its wait began, in which it is not due.
    std::int64_t since = 0;
  };

  StepList() = default;
  StepList(const StepList&) = delete;
  StepList& operator=(const StepList&) = delete;
  ~StepList() {
    // The strand that ran them has gone (the application stops): so have they.
    for (const Turn& turn : turns)
      if (turn.listed) {
        turn.listed->list = nullptr;
        turn.listed->Stop();
      }
  }

  void Join(Listed& listed) {
    listed.list = static_cast<Derived*>(this);
    listed.turn = static_cast<std::uint32_t>(turns.size());
    // Not due before its first step has told what it waits for.
    turns.push_back({.listed = &listed, .since = Platform::Time::Frame()});
    ++held;
  }

  void Drop(Listed& listed) {
    turns[listed.turn].listed = nullptr;
    listed.list = nullptr;
    --held;
    ++gaps;
  }

  /// After a step: notes the wait it ended at and returns false; or, where it ended (no wait) or was stopped on the
  /// way, finishes it as a routine ends, drops it and returns true. Only one that ran to its end wakes those that wait
  /// for it, as a routine does, not one stopped on the way.
  bool Settle(Listed& listed, std::optional<double> wait) {
    if (!wait) {
      listed.Finish();
      if (listed.status == Platform::detail::BareStrand::Status::Finished && !listed.joiners.empty())
        listed.WakeJoiners();
    } else if (!listed.IsOver()) {
      Turn& turn = turns[listed.turn];
      turn.since = Platform::Time::Frame();
      turn.seconds = *wait;
      return false;
    }
    Drop(listed);
    return true;
  }

  /// Runs the steps whose waits end in this frame; with `isCountedDown`, every one, the list's strand having waited
  /// for them all as one.
  void RunDue(bool isCountedDown) {
    const std::int64_t frame = Platform::Time::Frame();
    const float delta = Platform::Time::Delta();
    // By index: a step may start more, which join the list when it is still the open one.
    for (std::size_t i = 0; i < turns.size(); ++i) {
      static_cast<Derived*>(this)->LookAhead(i);
      Turn& turn = turns[i];
      if (!turn.listed || turn.since >= frame) continue;
      if (!isCountedDown && (turn.seconds -= delta) > kStepListRoundingSeconds) continue;
      // Held through its step, which may stop it and so let its owner's list of routines drop it.
      const Platform::detail::StrandPtr<Listed> listed(turn.listed);
      if (listed->IsOver()) {
        Drop(*listed);
        static_cast<Derived*>(this)->LetGoOver(*listed);
        continue;
      }
      static_cast<Derived*>(this)->Advance(*listed);
    }
    // Mostly the list empties as a whole; gaps are closed once they are half of it.
    if (gaps < 16 || 2 * gaps < turns.size()) return;
    std::erase_if(turns, [](const Turn& turn) { return !turn.listed; });
    for (std::size_t i = 0; i < turns.size(); ++i) turns[i].listed->turn = static_cast<std::uint32_t>(i);
    gaps = 0;
  }

  void LookAhead(std::size_t) {}

  /// The seconds that every step held waits for from this frame on, where they are the same for all.
  std::optional<double> CommonWait() const {
    std::optional<double> common;
    for (const Turn& turn : turns) {
      if (!turn.listed) continue;
      if (common && *common != turn.seconds) return std::nullopt;
      common = turn.seconds;
    }
    return common;
  }

  std::vector<Turn> turns;
  std::size_t held = 0;
  std::size_t gaps = 0;
  /// Whether the list's strand waits for all its steps as one, so that it takes no more until it wakes.
  bool isWaitingAsOne = false;
};

}  // namespace Pebblegrid
