#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Ferrow/sample/SampleLevel.h"
#include "Ferrow/services/ads/AdNetworkManager.h"
#include "Ferrow/services/notifications/GameNotifications.h"
#include "Platform/device/Application.h"
#include "Platform/device/CommandLine.h"
#include "Platform/storage/DataFolder.h"
#include "Tamblin.Analytics/TmblEvent.h"

int main(int argc, char** argv) {
  std::string dataFolder;
  Application::Options window;
  CommandLine flags("ferrow", "A match-3 puzzle game.");
  flags.Add("--data-dir", dataFolder, "Where the player's data is kept; $XDG_DATA_HOME/ferrow by default");
  flags.Add("--size", window.size, "The window's size in pixels");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  if (!dataFolder.empty()) DataFolder::Set(dataFolder);
  return Application::Run(window, [] {
    Tamblin::Analytics::TmblEvent::AppEventInitialize();
    LoadPopupCatalogue();
    AdNetworkManager::Instance().AdNetworkInit(DeviceIdHolderWrapper::DeviceId());
    NotificationWrapper::SetUpGameNotifications();
    SampleLevel::Show();
  });
}
