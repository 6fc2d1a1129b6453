/*
 * Starts the game: the flags settle the data folder and the window, then the application's
 * start-up callback brings up the backend before the game begins, since the game needs a server to
 * talk to.
 */
#include "Backend/InProcess.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Platform/device/Application.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"

using namespace Platform;

int main(int argc, char** argv) {
  std::string dataFolder;
  std::string server;
  Application::Options window;
  CommandLine flags("ferrow", "A match-3 puzzle game.");
  flags.Add("--data-dir", dataFolder, "Where the player's data is kept; $XDG_DATA_HOME/ferrow by default");
  flags.Add("--server", server, "The game's backend; by default one runs inside this program");
  // Parsed straight into the window's options, so their own default stays when the flag is absent.
  flags.Add("--size", window.size, "The window's size in pixels");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  if (!dataFolder.empty()) DataFolder::Set(dataFolder);
  return Application::Run(window, [server] {
    Backend::StartUnlessNamed(server);
    GameStart::Begin();
  });
}
