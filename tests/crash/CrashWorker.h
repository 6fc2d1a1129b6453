#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

/// One life of the game's data layer on a data folder, as the crash soak runs it: the loads and the login that
/// start-up does, then real work until the soak kills it: coin and item gains and spends, each followed by the save
/// and its upload; changes of the device's own record; and refreshes of the design tables, after raising a table's
/// version on the backend. What it reports is one flushed line each, beginning with "@ ", so that the log can run
/// beside it; `CrashReport` reads them.
class CrashWorker {
public:
  struct Options {
    std::filesystem::path dataFolder;
    std::string serverUrl;
    /// The backend's content folder, whose option table each refresh changes.
    std::filesystem::path backendContent;
    std::uint32_t seed = 1;
    /// Stops after the start-up, with exit status 1 if anything was logged as an error.
    bool isCheckOnly = false;
  };

  explicit CrashWorker(Options options) : options(std::move(options)) {}
  int Run();

  /// The option that each refresh raises, so that the backend's option table gets a new version.
  static constexpr std::string_view kRoundOption = "crash_soak_round";
  /// The shop row whose count on the device goes up at each device-data change.
  static constexpr int kShopId = 9001;

private:
  void StartUp();
  void Login();
  void SpendAndSave(std::uint32_t draw);
  void ChangeDeviceData();
  void RefreshTables();
  /// Runs one refresh of the design tables to its end.
  void AwaitRefresh();
  void SettleUploads();
  /// Raises the round of the backend's option table and gives the new round.
  int RaiseBackendRound();

  Options options;
  int errors = 0;
};
