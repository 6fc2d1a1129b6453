#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Ferrow/data/player/LocalUserData.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/ProcessState.h"

/// Where this device stands in one attendance calendar, as the calendar screens read it.
struct LocalAttendanceState {
  int dayCount = 1;
  int totalDayCount = 1;
  /// The last claim; a calendar never claimed on this device counts as claimed at the start of yesterday.
  Platform::DateTime lastAttendance;
};

/// The owner of this device's `LocalUserData` for the whole run. It is loaded once at start-up and written to the
/// store under "LocalUserData" after every change. No operation fails: a timer, shop row or calendar that was never
/// set reads as not running, as 0 purchases, or as claimed yesterday on day 1.
class LocalUserDataManager {
public:
  LocalUserDataManager() = delete;

  static constexpr std::string_view kPreferenceKey = "LocalUserData";
  /// Where an entry that cannot be read is kept, so that the fresh record does not overwrite it.
  static constexpr std::string_view kUnreadableKey = "LocalUserData.unreadable";

  /// Reads the stored record, or begins a fresh one, which is written with its first change; then applies the sound,
  /// music and vibration switches.
  static void LoadLocalUserData();
  /// Writes the record to the store and flushes it, so that a change survives the program being killed.
  static void SaveLocalUserData();

  // The switches. Each change is saved at once.

  static bool IsSFXOn() { return localUserData->isSFXOn; }
  static void IsSFXOn(bool isOn);
  static bool IsBGMOn() { return localUserData->isBGMOn; }
  /// Switching music on starts the tune of the lobby or of a level, where the player is in one.
  static void IsBGMOn(bool isOn);
  static bool IsHintOn() { return localUserData->isHintOn; }
  static void IsHintOn(bool isOn);
  static bool IsNotificationOn() { return localUserData->isNotificationOn; }
  static void IsNotificationOn(bool isOn);
  static bool isTeamChatOn() { return localUserData->isTeamChatOn; }
  static void isTeamChatOn(bool isOn);
  /// The settings toggle switches the vibration itself.
  static bool isHapticOn() { return localUserData->isHapticOn; }
  static void isHapticOn(bool isOn);

  // Named timers, in whole UTC seconds. A running timer is only ever widened; one that has ended stays until it is
  // set again.

  /// Runs from now to `endTime`.
  static void SetTimer(const std::string& key, Platform::DateTime endTime);
  static void SetTimer(const std::string& key, Platform::DateTime startTime, Platform::DateTime endTime);
  /// Strictly after its start and before its end.
  static bool IsTimerRunning(std::string_view key);
  /// Seconds from now to the timer's end, negative once it has passed; -1 when no timer has that key.
  static double GetRemainTimer(std::string_view key);

  // Purchases per shop row, and the shop rows of the latest ten purchases.

  static std::optional<LocalPurchaseData> GetShopPurchaseData(int shopId);
  /// Counts one purchase of the row and puts it first in the history.
  static void IncreaseShopPurchaseCount(int shopId);
  static void UpdateShopPurchaseData(int shopId, int maxCnt);
  /// The first shop row met twice among the newest `range` purchases, else 0. Empty slots count as row 0.
  static int GetDuplicatedShopId(int range);
  /// 0 before any purchase.
  static int GetLastPurchaseShopId() { return localUserData->purchaseHistory.slots[0]; }

  // Attendance calendars.

  static void SetAttendanceData(int attendanceId, int dayCount, int totalDayCount, Platform::DateTime time);
  /// Moves the single calendar of older builds into calendar 1 first.
  static LocalAttendanceState GetAttendanceData(int attendanceId);
  /// Whether this device has claimed the calendar or was given its progress.
  static bool HasAttendanceData(int attendanceId);

  static inline Platform::ProcessState<LocalUserData> localUserData;

private:
  static LocalTimerData* FindTimer(std::string_view key);
};
