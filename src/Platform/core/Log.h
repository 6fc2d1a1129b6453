#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Debug, Info, Warning, Error };

/// The application's log. An error means a fault in the program or its content, and fails any test that did not
/// expect it; what can go wrong in normal use, such as a lost connection, is a warning. Main thread only.
namespace Log {

void Write(LogLevel level, std::string_view message);
/// Writes the warning unless the same text was written before in this run.
void WriteWarningOnce(std::string message);
/// Messages below this level reach the listeners but not the console.
void SetConsoleLevel(LogLevel level);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Debug, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// How the warning of `Missing` begins; tests and the gallery fail on it.
inline constexpr std::string_view kMissingPrefix = "Missing ";
/// Reports, once, content that was asked for and is not there: `Missing("sprite", id)`.
void Missing(std::string_view kind, std::string_view id);

/// Hears every message for as long as it exists, across shutdowns too.
class Listener {
public:
  using Callback = std::function<void(LogLevel, std::string_view)>;

  explicit Listener(Callback callback);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

private:
  friend void Write(LogLevel, std::string_view);
  Callback callback;
};

}  // namespace Log

/// Logs the exception being handled as an error of the named step.
void LogCurrentException(std::string_view step) noexcept;

/// Runs one step of the game's logic. An exception that leaves it is logged and ends only that step.
template <class Step>
void Contain(std::string_view name, Step&& step) noexcept {
  try {
    step();
  } catch (...) {
    LogCurrentException(name);
  }
}

}  // namespace Platform
