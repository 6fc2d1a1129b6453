#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// A program started without a shell, whose standard output is read line by line and whose standard error goes to a
/// file. The soak kills and waits for it by its own process id only.
class ChildProcess {
public:
  using Clock = std::chrono::steady_clock;

  /// Throws `std::system_error` when the program cannot be started.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& errorFile);
  /// Kills a child that is still running, and waits for it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// The next whole line, without its end. Nothing when the deadline passes first or the output has ended.
  std::optional<std::string> ReadLine(Clock::time_point deadline);
  /// The output has ended: the child closed it or died.
  bool IsAtEnd() const { return isAtEnd; }
  /// Whether the child has exited by itself; `exitStatus` then holds its wait status.
  bool HasExited();
  void Kill(int signal);
  /// Waits for the child to end and gives its wait status.
  int Wait();
  std::optional<int> exitStatus;

private:
  pid_t pid = -1;
  int output = -1;
  std::string buffered;
  bool isAtEnd = false;
};
