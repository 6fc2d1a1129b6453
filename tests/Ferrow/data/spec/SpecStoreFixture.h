#pragma once

#include <gmock/gmock.h>
#include <unistd.h>

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/spec/SpecTableFiles.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"

/// A data folder and a shipped folder of the test's own, kept across restarts, and the design data manager.
class SpecStoreTest : public testing::Test {
protected:
  SpecStoreTest() { Start(); }
  ~SpecStoreTest() override {
    Platform::FrameLoop::Shutdown();
    std::filesystem::remove_all(root);
  }

  void Start() {
    Platform::DataFolder::Set(root / "data");
    Platform::Settings::Override("shippedAssetsFolder", (root / "shipped").string());
  }
  void Restart() {
    Platform::FrameLoop::Shutdown();
    Start();
  }
  SpecDataManager& Manager() { return SpecDataManager::Instance(); }

  static std::vector<SpecOptionData> Options(std::initializer_list<std::pair<const char*, const char*>> values) {
    std::vector<SpecOptionData> rows;
    for (const auto& [key, value] : values)
      rows.push_back({.id = static_cast<int>(rows.size()) + 1, .option_id = key, .option_value = value});
    return rows;
  }
  /// Puts options straight into the live tables.
  void SetOptions(std::initializer_list<std::pair<const char*, const char*>> values) {
    Manager().specData.option = Options(values);
    Manager().RebuildOptionIndex();
  }
  static std::vector<PacketDataSpecDataVersion> Versions(std::initializer_list<std::pair<const char*, int>> values) {
    std::vector<PacketDataSpecDataVersion> list;
    for (const auto& [name, version] : values)
      list.push_back({.id = static_cast<int>(list.size()) + 1, .spec_name = name, .version = version});
    return list;
  }
  /// Marks the data folder's tables as downloaded for the running app version, so that a load keeps them.
  static void KeepDownloads() {
    Platform::Preferences::SetString(SpecDataManager::kSavedAppVersionKey, Platform::DeviceInfo::Current().appVersion);
  }
  static std::filesystem::path Downloaded(std::string_view name) {
    return SpecDataSavePath::PersistentDataSavePath() / name;
  }

  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("ferrow-spec-store-" + std::to_string(getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
};
