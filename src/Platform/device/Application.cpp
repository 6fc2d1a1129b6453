/*
 * Runs a windowed program from its first window to its exit code, and keeps the focus, pause and
 * quit flags with the events that announce them. `Run` opens a window and the audio device, calls
 * `start`, then steps frames until the quitting flag is set, and shuts the frame loop down. A
 * restart goes round that same loop with a new window. Steps are paced against a due time, and
 * drawing hangs on the Draw phase so that it can be left out when the program runs late.
 */
#include "Platform/device/Application.h"

#include <cstdlib>
#include <thread>

#include "Platform/audio/Audio.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/Window.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/TriangleList.h"
#include "Platform/storage/Preferences.h"

namespace Platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Whole nanoseconds: at 60 frames a second this is 16,666,666, with the remainder dropped.
constexpr auto kFrameLength = std::chrono::nanoseconds(std::chrono::seconds(1)) / Time::kFramesPerSecond;
/// A slow machine leaves this many frames in a row undrawn to keep the game's speed. Time lost beyond that stays lost.
constexpr int kMaxSkippedFrames = 3;
constexpr int kMaxWindowSide = 8192;

struct Life {
  bool isFocused = true;
  bool isPaused = false;
  bool isQuitting = false;
  /// The run that ends starts again.
  bool isRestartAsked = false;
  Event<bool> onFocus;
  Event<bool> onPause;
  Event<> onQuit;
};

ProcessState<Life> life;

/// With FERROW_FRAME_STATS set, says every few seconds how many frames were drawn and how long the slowest took, so
/// that the frame rate can be measured in a real window.
class FrameStats {
public:
  FrameStats() : isOn(std::getenv("FERROW_FRAME_STATS") != nullptr), since(SteadyClock::now()) {}

  void Count(bool wasDrawn, SteadyClock::duration took, SteadyClock::time_point now) {
    if (!isOn) return;
    ++steps;
    drawn += wasDrawn ? 1 : 0;
    slowest = std::max(slowest, took);
    if (now - since < kPeriod) return;
    // The true span is used, since a step seldom ends on the five seconds exactly: 301 frames in
    // 5.02 s are reported as 60.0 a second.
    const double seconds = std::chrono::duration<double>(now - since).count();
    Log::Info("frame stats: {:.1f} frames drawn a second, {} steps in {:.1f} s, slowest {:.1f} ms", drawn / seconds,
              steps, seconds, std::chrono::duration<double, std::milli>(slowest).count());
    *this = FrameStats();
  }

private:
  static constexpr auto kPeriod = std::chrono::seconds(5);
  bool isOn;
  SteadyClock::time_point since;
  int steps = 0;
  int drawn = 0;
  SteadyClock::duration slowest{};
};

void RunFrames(Window& window) {
  TriangleList frame;
  bool isDrawn = true;
  // `isDrawn` is read by reference: the end of one step decides whether the next one draws.
  const Subscription drawing = FrameLoop::On(FrameLoop::Phase::Draw).Subscribe([&] {
    if (!isDrawn || window.IsMinimised()) return;
    Rendering::Compose(frame);
    window.Show(frame);
  });

  FrameStats stats;
  SteadyClock::time_point due = SteadyClock::now();
  // Events are pumped after each step, so what they queue is applied by the next step's Input
  // phase, and a quit ends the loop before another step.
  for (int skipped = 0; !life->isQuitting; window.PumpEvents()) {
    const SteadyClock::time_point stepped = SteadyClock::now();
    FrameLoop::Step();
    const SteadyClock::time_point now = SteadyClock::now();
    // Must come before `isDrawn` is updated, as it counts the step that has just run.
    stats.Count(isDrawn, now - stepped, now);
    // The due time moves on by one frame, but never lags more than three behind. If a step ends
    // 100 ms after its due time, the next would be 83 ms late; it is pulled up to 50 ms late and
    // the other 33 ms are given up.
    due = std::max(due + kFrameLength, now - kMaxSkippedFrames * kFrameLength);
    // The next step draws unless it is already a whole frame late, and in any case after three
    // undrawn ones, so a slow machine still shows every fourth.
    isDrawn = now < due + kFrameLength || skipped == kMaxSkippedFrames;
    skipped = isDrawn ? 0 : skipped + 1;
    // A due time in the past returns at once, which is how late steps catch up.
    std::this_thread::sleep_until(due);
  }
  // The lambda refers to this function's locals, so it must not be called once they are gone.
  drawing.Cancel();
}

}  // namespace

int Application::Run(const Options& options, const Action& start) {
  int exitCode = EXIT_SUCCESS;
  for (bool isRunning = true; isRunning;) {
    // Declared outside the `try`, so the window lives through the shutdown below and is closed
    // before the next round opens another.
    std::optional<Window> window;
    try {
      window.emplace(options.title, options.size);
      Audio::OpenDevice();
      if (start) start();
      RunFrames(*window);
    } catch (const std::exception& error) {
      Log::Error("{}", error.what());
      // Never set back, so a failure also ends the loop when a restart was asked for.
      exitCode = EXIT_FAILURE;
    }
    // Read before the shutdown resets it.
    isRunning = life->isRestartAsked && exitCode == EXIT_SUCCESS;
    FrameLoop::Shutdown();
  }
  return exitCode;
}

std::optional<Vec2i> Application::ParseSize(std::string_view text) {
  const std::vector<std::string> sides = Text::Split(text, 'x');
  if (sides.size() != 2) return std::nullopt;
  const Vec2i size(Text::ParseInt(sides[0]).value_or(0), Text::ParseInt(sides[1]).value_or(0));
  // A size that clamping would change is refused, not adjusted: "0x960" and "9000x960" both give
  // nothing, as does a side that is no number, which was read as 0.
  return size == glm::clamp(size, 1, kMaxWindowSide) ? std::optional(size) : std::nullopt;
}

void Application::Quit() {
  // The flag is set before any event is raised, so a handler that calls `Quit` again returns here.
  if (std::exchange(life->isQuitting, true)) return;
  SetPaused(true);
  life->onQuit.Raise();
}

bool Application::IsQuitting() { return life->isQuitting; }

void Application::Restart() {
  // Set first, so that pause and quit handlers already see `IsRestarting` as true. It also counts
  // when a quit is under way.
  life->isRestartAsked = true;
  Quit();
}

bool Application::IsRestarting() { return life->isRestartAsked; }

bool Application::IsFocused() { return life->isFocused; }

bool Application::IsPaused() { return life->isPaused; }

void Application::SetFocused(bool isFocused) {
  // The new value is stored before the event, so a handler that asks `IsFocused` gets the same
  // answer as its argument.
  if (std::exchange(life->isFocused, isFocused) != isFocused) life->onFocus.Raise(isFocused);
}

void Application::SetPaused(bool isPaused) {
  // Once quitting, a request to resume becomes a pause and so changes nothing.
  isPaused |= life->isQuitting;
  if (std::exchange(life->isPaused, isPaused) == isPaused) return;
  life->onPause.Raise(isPaused);
  // A program in the background may be ended without another word.
  if (isPaused) Preferences::Flush();
}

Event<bool>& Application::OnFocus() { return life->onFocus; }

Event<bool>& Application::OnPause() { return life->onPause; }

Event<>& Application::OnQuit() { return life->onQuit; }

}  // namespace Platform
