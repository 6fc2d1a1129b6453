#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/core/Describe.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Task.h"

/// The level reports that could not reach the game server, kept in "PacketContainer.json" in the data folder and
/// sent again after the next login at start-up.
///
/// The file is read on the queue's first use in every run, online or not, and what this run queues joins what the
/// file held; every change is written at once, and again when the application goes to the background or quits. So a
/// run that never gets online still keeps its reports for the next one. A file that cannot be read is set aside, and
/// an entry in it that is not a report is left out.
class PacketContainer {
public:
  PacketContainer() = delete;

  /// The only paths that are ever queued.
  static constexpr std::array<std::string_view, 5> WhiteListEndPointURL = {
      "game/gameStart", "game/gameEnd", "league/gameStart", "league/gameEnd", "game/offlineGameEnd"};

  struct UnsendedPacket {
    struct Data {
      /// Dropped at replay without being sent.
      bool isDev = false;
      std::string endPoint;
      /// The request's JSON as it was first sent, before any cipher.
      std::string json;
      bool encryptData = false;
      /// Always false: a replay is never sent plain.
      bool isPassword = false;
      /// Answered with code 200 by a replay.
      bool isSended = false;
      DESCRIBE(Data, isDev, endPoint, json, encryptData, isPassword, isSended)
    };
    std::vector<Data> arr;
    DESCRIBE(UnsendedPacket, arr)
  };

  /// Queues a request that failed in transport, when its path is one of the kept ones and the build is not a
  /// staging one. Called by the game-server client only.
  static void AddUnSendedPacket(std::string_view endPointUrl, std::string_view json, bool encryptData, bool isPassword);
  /// Once per run, after the start-up login: writes the queue at every pause and quit, and replays it.
  static void Initialize();
  /// Sends the queued reports one at a time, in order, each with a fresh "timestamp" and a queued game end marked
  /// as replayed ("is_offline" 1); those the server took leave the queue. Reports queued while it runs wait for the
  /// next start.
  static Platform::Task<> RequestUnSendedPacket();
  /// Writes the queue to its file, replacing it. A fault is logged; the queue in memory stays.
  static void SaveUnSendedPacket();
  /// Forgets every queued report, in memory and in its file, so that a deleted account's reports never go out in the
  /// name of the account that the device signs in with next.
  static void Clear();

  static std::filesystem::path FilePath();
  /// The queue as it is now, reading the file first if this run has not yet.
  static const UnsendedPacket& data();

private:
  static void Load();
  static UnsendedPacket ReadFile(const std::filesystem::path& path);

  struct State {
    UnsendedPacket data;
    bool isLoaded = false;
    bool isInitialized = false;
  };
  static inline Platform::ProcessState<State> state;
};
