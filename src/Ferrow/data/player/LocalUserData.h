#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Ferrow/data/player/ListedUserData.h"
#include "Platform/core/Describe.h"

namespace Platform {
class JsonReader;
class JsonWriter;
}  // namespace Platform

/// A named countdown on this device, in Unix seconds (UTC). Two timers are the same timer when their keys are equal.
struct LocalTimerData {
  std::string key;
  int startTimestamp = 0;
  int endTimestamp = 0;

  RowKey GetDictionaryKeyValue() const { return key; }
  bool operator==(const LocalTimerData& other) const { return key == other.key; }
  DESCRIBE(LocalTimerData, key, startTimestamp, endTimestamp)
};

/// Purchases of one shop row on this device.
struct LocalPurchaseData {
  int shopId = 0;
  int purchaseCount = 0;
  /// Pacific time of the last update, such as "03/07/2023 14:05".
  std::string purchaseDatetime;

  RowKey GetDictionaryKeyValue() const { return shopId; }
  /// The time takes no part.
  bool operator==(const LocalPurchaseData& other) const {
    return shopId == other.shopId && purchaseCount == other.purchaseCount;
  }
  DESCRIBE(LocalPurchaseData, shopId, purchaseCount, purchaseDatetime)
};

/// Where this device stands in one attendance calendar.
struct LocalAttendanceData {
  int attendanceId = 0;
  /// The day reached within the calendar's cycle.
  int attendanceDayCount = 0;
  /// Days claimed in all.
  int attendanceTotalDayCount = 0;
  /// Unix seconds of the last claim.
  int lastAttendanceTimestamp = 0;

  DESCRIBE(LocalAttendanceData, attendanceId, attendanceDayCount, attendanceTotalDayCount, lastAttendanceTimestamp)
};

/// The shop rows of the latest purchases, newest first; 0 marks an empty slot. Always ten slots.
struct PurchaseHistory {
  static constexpr int kSlots = 10;
  std::array<int, kSlots> slots{};

  bool operator==(const PurchaseHistory&) const = default;
};

/// Kept as a list of ten numbers. A stored list of another length is cut or filled with empty slots.
void ReadJson(const Platform::JsonReader& json, PurchaseHistory& history);
void WriteJson(Platform::JsonWriter json, const PurchaseHistory& history);

/// What belongs to this device rather than to the player's account: the switches, named timers, purchases per shop row
/// and the attendance counters. It never goes to the server. Stored as JSON under "LocalUserData"; a key that the
/// stored text lacks keeps its default.
struct LocalUserData {
  bool isHintOn = true;
  bool isSFXOn = true;
  bool isBGMOn = true;
  bool isNotificationOn = true;
  bool isTeamChatOn = true;
  /// The only switch that starts off.
  bool isHapticOn = false;
  std::vector<LocalTimerData> localTimerList;
  std::vector<LocalPurchaseData> localPurchaseList;
  PurchaseHistory purchaseHistory;
  /// The single calendar of older builds, kept only until it is moved into `localAttendanceList`.
  int attendanceDayCount = 0;
  int lastAttendanceTimestamp = 0;
  std::vector<LocalAttendanceData> localAttendanceList;

  /// Throws `FormatError` for text that is not such a record.
  static LocalUserData FromJson(std::string_view text);
  std::string ToJson() const;

  DESCRIBE(LocalUserData, isHintOn, isSFXOn, isBGMOn, isNotificationOn, isTeamChatOn, isHapticOn, localTimerList,
           localPurchaseList, purchaseHistory, attendanceDayCount, lastAttendanceTimestamp, localAttendanceList)
};
