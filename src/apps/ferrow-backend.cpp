/*
 * Runs the game's backend as a program of its own until SIGINT or SIGTERM arrives. The flags are
 * read first, then the data folder is settled, and only then is the server built from it. The
 * address on standard output tells a waiting parent process that the server is up. Errors thrown
 * on the way go to standard error and give a failing exit code.
 */
#include <fmt/format.h>

#include <csignal>
#include <utility>

#include "Backend/Server.h"
#include "Platform/core/Text.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"

namespace {

using namespace Platform;

std::uint16_t ParsePort(const std::string& text) {
  const std::optional<int> port = Text::ParseInt(text);
  // The range check comes before the cast, which would otherwise wrap: 65536 would become 0, the
  // value that asks for any free port.
  if (!port || !std::in_range<std::uint16_t>(*port)) throw std::runtime_error("--port: expected 0 to 65535");
  return static_cast<std::uint16_t>(*port);
}

void ServeUntilStopped(const Backend::Server::Options& options) {
  // Blocked before the server's thread exists, so that they can only arrive here.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const Backend::Server server(options);
  fmt::print("{}\n", server.Url());
  // Standard output is buffered when it is a pipe, so without the flush a parent would wait for
  // the address while this thread sleeps in `sigwait`.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataFolder;
  std::string port = "0";
  std::string contentFolder;
  CommandLine flags("ferrow-backend", "Ferrow's local backend. It prints its address when it is ready.");
  flags.Add("--data-dir", dataFolder, "Where its data is kept; $XDG_DATA_HOME/ferrow by default");
  flags.Add("--port", port, "The loopback port to listen on; any free one by default");
  flags.Add("--content", contentFolder,
            "The folder whose tables/ and backend/ it serves, read at every request; the game's content by default");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  try {
    if (!dataFolder.empty()) DataFolder::Set(dataFolder);
    Backend::Server::Options options{.dataFolder = DataFolder::Path(), .port = ParsePort(port)};
    if (!contentFolder.empty()) {
      if (!std::filesystem::is_directory(contentFolder)) throw std::runtime_error("--content: expected a folder");
      options.content = contentFolder;
    }
    ServeUntilStopped(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "ferrow-backend: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
