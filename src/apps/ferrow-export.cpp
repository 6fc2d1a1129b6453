#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "Backend/InProcess.h"
#include "Ferrow/data/spec/SceneSaveLocalSpecData.h"
#include "Ferrow/data/spec/SpecDataSavePath.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/device/CommandLine.h"
#include "Platform/net/Http.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"

namespace {

using namespace Platform;

/// Long enough for a slow server with every retry, short enough that a hung build step ends.
constexpr std::chrono::seconds kDeadline{180};
/// Between frames while a retry waits out its delay, so that the wait does not spin.
constexpr std::chrono::milliseconds kIdleFrame{5};

int Export(const std::string& server) {
  Backend::StartUnlessNamed(server);
  SceneSaveLocalSpecData exporter;
  exporter.Start();
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (exporter.state() == SceneSaveLocalSpecData::State::Running) {
    if (std::chrono::steady_clock::now() > deadline) {
      fmt::print(stderr, "ferrow-export: the game server took longer than {} s\n", kDeadline.count());
      return EXIT_FAILURE;
    }
    if (Http::InFlightCount() > 0)
      Http::WaitUntilIdle();
    else
      std::this_thread::sleep_for(kIdleFrame);
    FrameLoop::Step();
  }
  if (exporter.state() == SceneSaveLocalSpecData::State::Failed) {
    fmt::print(stderr, "ferrow-export: {}\n", exporter.failure());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::string server;
  CommandLine flags(
      "ferrow-export",
      "Writes the design data that ships with Ferrow, enciphered, from the tables and levels in content/.");
  flags.Add("--out", out, "The shipped folder to write into; by default the one beside this program");
  flags.Add("--server", server, "The game server to export from; by default one runs inside this program");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  int result = EXIT_FAILURE;
  try {
    // The server started here keeps its table versions in a folder of its own, which goes at shutdown.
    DataFolder::UseTemporaryByDefault();
    if (!out.empty()) Settings::Override("shippedAssetsFolder", out);
    result = Export(server);
  } catch (const std::exception& error) {
    fmt::print(stderr, "ferrow-export: {}\n", error.what());
  }
  FrameLoop::Shutdown();
  return result;
}
