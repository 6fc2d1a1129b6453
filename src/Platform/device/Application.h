#pragma once

#include <string>

#include "Platform/core/Event.h"
#include "Platform/core/Math.h"

namespace Platform {

/// The life of a windowed program. The events also work with no window, where a test raises them through `SetFocused`,
/// `SetPaused` and `Quit`.
namespace Application {

struct Options {
  std::string title = "Ferrow";
  /// Left out, it is 540 by 960, or less on a low desktop.
  std::optional<Vec2i> size;
};

/// Opens the window, calls `start`, and runs 60 frames a second until the program quits or is told to by SIGTERM or
/// SIGINT; then shuts the frame loop down. Returns the exit code for `main`: not 0, after one line in the log, when
/// the window cannot be opened or `start` throws.
int Run(const Options& options, const Action& start);
/// Reads "540x960", as given on a command line.
std::optional<Vec2i> ParseSize(std::string_view text);

/// Raises pause and then quit, as closing the window does. `Run` returns after this frame. Only the first call counts.
void Quit();
bool IsQuitting();
/// Quits, and then `Run` starts the program again in a new window, with every process-long state fresh, as a player
/// who closed and reopened it would. Without `Run` it only quits.
void Restart();
bool IsRestarting();

bool IsFocused();
/// Whether it is in the background: minimised, or about to quit. Frames go on meanwhile.
bool IsPaused();
/// Each raises its event if that is a change.
void SetFocused(bool isFocused);
void SetPaused(bool isPaused);

Event<bool>& OnFocus();
Event<bool>& OnPause();
Event<>& OnQuit();

}  // namespace Application
}  // namespace Platform
