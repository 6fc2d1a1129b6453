#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "Backend/GameClient.h"
#include "Backend/Server.h"
#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/BuildInfoFetch.h"
#include "Ferrow/data/startup/LoginCompletion.h"
#include "Ferrow/lobby/popups/PopupAppleLogIn.h"
#include "Ferrow/lobby/popups/PopupFacebookLogIn.h"
#include "Larchway.Module.Template/core/DataAssets.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Content.h"
#include "Platform/storage/Settings.h"
#include "Platform/ui/kit/Compose.h"
#include "support/platform/Driver.h"

namespace Platform {
class Node;
}

/// One backend in this process, kept in a folder of its own so that it outlives the game's restarts and serves
/// several data folders, and a game started on it as the program starts: the design data and the save from the
/// device, then the build info. The black scene only notes that it was passed through.
class SignInFixture : public testing::Test {
protected:
  /// `copyContent` serves a copy of the design tables that a test may edit.
  explicit SignInFixture(bool copyContent = false) {
    backendFolder =
        std::filesystem::path(testing::TempDir()) /
        ("sign-in-" + std::to_string(getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(backendFolder);
    std::filesystem::create_directories(backendFolder / "data");
    Backend::Server::Options options{.dataFolder = backendFolder / "data"};
    if (copyContent) {
      std::filesystem::create_directories(backendFolder / "content");
      std::filesystem::copy(Platform::Content::Folder() / "tables", backendFolder / "content" / "tables",
                            std::filesystem::copy_options::recursive);
      std::filesystem::copy(Platform::Content::Folder() / "backend", backendFolder / "content" / "backend",
                            std::filesystem::copy_options::recursive);
      options.content = backendFolder / "content";
    }
    server = std::make_unique<Backend::Server>(options);
  }
  ~SignInFixture() override {
    driver.reset();
    server.reset();
    std::filesystem::remove_all(backendFolder);
  }

  /// A new installation on a data folder of its own; the last one is shut down first.
  Driver& Install() {
    driver.reset();
    driver = std::make_unique<Driver>([this] { StartGame(); });
    return *driver;
  }

  void StartGame() {
    LoadPopupCatalogue();
    // The popups that a sign-in from the settings ends with.
    if (auto* popups = DataAssets::FindFirst<PopupList>()) {
      popups->dicPopupList[E_Popup::PopupFacebookLogIn] = Kit::TemplateOf<PopupFacebookLogIn>("PopupFacebookLogIn");
      popups->dicPopupList[E_Popup::PopupAppleLogIn] = Kit::TemplateOf<PopupAppleLogIn>("PopupAppleLogIn");
    }
    GameConfig::SetLiveServer(server->Url());
    Platform::Settings::Override("signInUrl", server->Url());
    NetworkManager::defaultSecondDelay() = 0;
    Scenes::Register(std::string(EnumName(E_SCENE::BlackScene)), [this](Node&) { ++blackScenes; });
    SpecDataManager::Instance().LoadLocalSpecData();
    PlayerDataManager::LoadLocalData();
    IRVManager::Instance();
  }

  /// What start-up does up to the end of its login, on the network as it is now.
  void SignIn(std::string platform = "guest", std::string authId = "", std::string nickname = "") {
    const Task<> fetch = BuildInfoFetch::Fetch();
    driver->WaitUntil([&] { return fetch.IsDone(); });
    const Task<> login = LoginCompletion::Process(std::move(platform), std::move(authId), std::move(nickname), {});
    driver->WaitUntil([&] { return login.IsDone(); });
  }

  /// Until the server has acknowledged everything that changed in the save.
  void WaitUntilUploaded() {
    driver->WaitUntil([] { return !PlayerDataManager::GetChangedUserdata(); });
  }

  /// A start without the network on the installation that is running; its login goes on offline.
  void RestartOffline() {
    driver->SetOnline(false);
    driver->Restart();
    SignIn();
  }

  /// Another client of this installation's account, as a second device of a guest would be.
  Backend::GameClient SameDevice() const {
    return Backend::GameClient(server->Url(), DeviceIdHolderWrapper::DeviceId());
  }

  std::filesystem::path backendFolder;
  std::unique_ptr<Backend::Server> server;
  std::unique_ptr<Driver> driver;
  int blackScenes = 0;
};
