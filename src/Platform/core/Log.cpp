/*
 * Sends each message to the console and then to the registered listeners. The console filters by
 * its own level, while listeners get everything. Listeners add and remove themselves in a list
 * that is separate from process state, whereas the set of warnings already given belongs to it.
 */
#include "Platform/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

spdlog::logger& Console() {
  static spdlog::logger console = [] {
    spdlog::logger logger("ferrow", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger.set_pattern("%H:%M:%S.%e %^%l%$: %v");
    return logger;
  }();
  return console;
}

std::vector<Log::Listener*>& Listeners() {
  static std::vector<Log::Listener*> listeners;
  return listeners;
}

spdlog::level::level_enum ConsoleLevel(LogLevel level) {
  // Indexed by `LogLevel`, so both must keep the same order.
  constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                   spdlog::level::err};
  return kLevels[static_cast<int>(level)];
}

ProcessState<std::unordered_set<std::string>> warned;

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  Console().log(ConsoleLevel(level), message);

  // What a listener logs goes to the console alone, or it would hear itself for ever.
  static bool isNotifying = false;
  if (isNotifying) return;
  isNotifying = true;
  // Walks a copy, because a callback may create or destroy listeners. The count skips those
  // destroyed since the copy was made. `Contain` swallows exceptions, so `isNotifying` is cleared
  // in the end.
  for (Listener* listener : std::vector(Listeners()))
    if (std::ranges::count(Listeners(), listener) > 0)
      Contain("log listener", [&] { listener->callback(level, message); });
  isNotifying = false;
}

void Log::WriteWarningOnce(std::string message) {
  // The text is stored before it is written, so a listener that repeats the warning adds nothing.
  if (const auto [entry, isNew] = warned->insert(std::move(message)); isNew) Write(LogLevel::Warning, *entry);
}

void Log::SetConsoleLevel(LogLevel level) { Console().set_level(ConsoleLevel(level)); }

void Log::Missing(std::string_view kind, std::string_view id) {
  WriteWarningOnce(fmt::format("{}{} \"{}\"", kMissingPrefix, kind, id));
}

Log::Listener::Listener(Callback callback) : callback(std::move(callback)) { Listeners().push_back(this); }

Log::Listener::~Listener() { std::erase(Listeners(), this); }

void LogCurrentException(std::string_view step) noexcept {
  try {
    // Rethrows the current exception to learn its type. Outside a catch block this would end the
    // program.
    throw;
  } catch (const std::exception& error) {
    Log::Error("{} failed: {}", step, error.what());
  } catch (...) {
    Log::Error("{} failed with an unknown exception", step);
  }
}

}  // namespace Platform
