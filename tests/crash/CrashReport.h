#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The crash soak's bookkeeping: it reads the lines that workers print, keeps what the last completed save, device
/// change and table refresh left, checks each new start against that, and counts where each kill struck.
class CrashReport {
public:
  /// Every line meant for the soak begins so.
  static constexpr std::string_view kLinePrefix = "@ ";

  /// A worker begins; `name` is what failures call it.
  void BeginWorker(std::string name);
  /// One line of the worker's output; other lines than the soak's are passed over.
  void Take(std::string_view line);
  /// The worker was killed: counts the write it was in.
  void CountKill();
  void Fail(std::string what);

  /// Prints the summary to standard output; true when nothing failed.
  bool PrintSummary(int kills) const;

private:
  /// What a save line says about the record.
  struct SaveFacts {
    long syncVersion = 0;
    long coin = 0;
    std::string items;
  };
  using Fields = std::map<std::string, std::string, std::less<>>;

  static Fields Split(std::string_view text);
  static std::optional<SaveFacts> ReadSave(const Fields& fields);
  static std::optional<long> ReadNumber(const Fields& fields, std::string_view key);
  /// The record that a start has must hold everything up to the last save that completed. One that `isStored` is
  /// what the device holds, and the base of the next check.
  void CheckSave(std::string_view when, const Fields& fields, bool isStored);
  void CheckLoaded(const Fields& fields);

  std::string worker;
  /// The write that the worker is in: the kind of its last "begin" without an "end".
  std::string moment;
  std::optional<SaveFacts> lastSave;
  long lastDeviceCount = 0;
  long lastTablesRound = -1;
  std::optional<long> firstTableCount;

  std::map<std::string, int> kills;
  std::vector<std::string> failures;
  int startsChecked = 0;
  /// Starts whose save was newer than the last one reported: a save completed just before its kill.
  int newerThanReported = 0;
  int tablesFromDownload = 0;
};
