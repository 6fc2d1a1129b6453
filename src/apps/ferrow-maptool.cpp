/*
 * Opens the level editor's window, after pointing storage at the chosen folder and before
 * connecting to a tool server. The server is started inside the window's start-up callback, ahead
 * of the editor that talks to it.
 */
#include "Backend/InProcess.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Platform/device/Application.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"

int main(int argc, char** argv) {
  using Pebblegrid::Maptool::MaptoolManager;

  std::string dataFolder;
  std::string server;
  CommandLine flags("ferrow-maptool", "Ferrow's level editor and automatic tester.");
  flags.Add("--data-dir", dataFolder, "Where saved levels and test results are kept; $XDG_DATA_HOME/ferrow by default");
  flags.Add("--server", server, "The address of a tool server; by default one runs inside this program");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  // Set before `Run`, so that what starts in the callback already finds the chosen folder.
  if (!dataFolder.empty()) DataFolder::Set(dataFolder);
  return Application::Run({.title = "Ferrow level editor", .size = MaptoolManager::kWindowSize}, [&server] {
    Backend::StartUnlessNamed(server);
    MaptoolManager::Show();
  });
}
