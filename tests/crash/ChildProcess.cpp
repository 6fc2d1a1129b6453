/*
 * Starts a program with its standard output going into a pipe and its standard error appended to a
 * file, then hands the output out as lines. ReadLine reads chunks into a buffer and takes one line
 * from it per call, so text past a line break waits for the next call. HasExited and Wait both
 * reap the child and record its wait status, after which its pid is no longer signalled or waited
 * on, as the system may reuse the number.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>
#include <utility>

extern char** environ;

namespace {

[[noreturn]] void ThrowErrno(int code, const char* what) {
  throw std::system_error(code, std::generic_category(), what);
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& errorFile) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) ThrowErrno(errno, "pipe");
  const int errorOutput = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (errorOutput < 0) {
    // Kept first, as close may change errno.
    const int code = errno;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    ThrowErrno(code, "open");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies that dup2 makes lose the close-on-exec flag, so they survive the exec while the
  // originals close.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errorOutput, STDERR_FILENO);

  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into `words`, which must not change or go away before the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, reading would never meet the end of the output.
  close(pipeEnds[1]);
  close(errorOutput);
  if (result != 0) {
    // The destructor does not run when the constructor throws.
    close(pipeEnds[0]);
    ThrowErrno(result, "posix_spawn");
  }
  output = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
  if (!exitStatus) {
    Kill(SIGKILL);
    Wait();
  }
  if (output >= 0) close(output);
}

std::optional<std::string> ChildProcess::ReadLine(Clock::time_point deadline) {
  for (;;) {
    if (const size_t end = buffered.find('\n'); end != std::string::npos) {
      std::string line = buffered.substr(0, end);
      buffered.erase(0, end + 1);
      return line;
    }
    if (isAtEnd) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Zero left still polls once without waiting. A partial line stays buffered for a later call.
    if (left < 0) return std::nullopt;
    pollfd ready{.fd = output, .events = POLLIN, .revents = 0};
    const int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t count = read(output, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // A last line without its end still counts.
      isAtEnd = true;
      if (!buffered.empty()) return std::exchange(buffered, {});
      return std::nullopt;
    }
    buffered.append(chunk, static_cast<size_t>(count));
  }
}

bool ChildProcess::HasExited() {
  if (exitStatus) return true;
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return false;
  exitStatus = status;
  return true;
}

void ChildProcess::Kill(int signal) {
  if (!exitStatus) kill(pid, signal);
}

int ChildProcess::Wait() {
  if (exitStatus) return *exitStatus;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  exitStatus = status;
  return status;
}
