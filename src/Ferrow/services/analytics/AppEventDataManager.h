#pragma once

#include <string>
#include <vector>

#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/Describe.h"
#include "Platform/core/ProcessState.h"

/// The player's analytics history on this device: how often and how long they played, when they registered and last
/// logged in, and what they paid.
struct AppEventUserHistory {
  int pay_count = 0;
  /// US dollars.
  float pay_amount = 0;
  /// Whole minutes.
  int total_play_time = 0;
  int daily_visit_count = 0;
  DateTime register_date;
  DateTime last_login_date;
  int total_session_count = 0;
  int play_button_click = 0;
  int daily_start_level = 0;
  DateTime offline_last_level_clear_Date;
  DESCRIBE(AppEventUserHistory, pay_count, pay_amount, total_play_time, daily_visit_count, register_date,
           last_login_date, total_session_count, play_button_click, daily_start_level, offline_last_level_clear_Date)
};

/// The history and the funnel steps already reported, kept as JSON under "AppEventUserData"; the steps by number.
struct AppEventUserData : AppEventUserHistory {
  /// In the order they were sent.
  std::vector<AppEventManager::FunnelStep> sendedStep;

  std::string ToJson() const;
  /// Throws `FormatError` for text that is not such a record.
  static AppEventUserData FromJson(std::string_view text);
};

/// Keeps the one `AppEventUserData` of the process and updates it from the login, level and tick hooks.
class AppEventDataManager {
public:
  AppEventDataManager() = delete;

  static constexpr std::string_view kPreferenceKey = "AppEventUserData";

  /// Reads the stored record. An absent or empty entry gives a fresh one; so does one that cannot be read, which is
  /// kept aside under another key so nothing of it is lost.
  static void LoadData();
  /// Called by the player's save right after each write.
  static void SaveData();
  static AppEventUserData& Data();

  /// The server login of this run succeeded, with the account's creation time and the access time of the reply.
  static void LoginSuccess(DateTime created_at, DateTime last_access_at);
  /// The login failed and the game goes on offline.
  static void LocalLoginSuccess();
  static void StartTickEvent();
  static void Tick();
  static void LevelClear(DateTime clearDate);
  static void LevelLocalClear();
  static void AddPlayCount();
  static bool IsSendedStep(AppEventManager::FunnelStep step);
  static void AddSenededStep(AppEventManager::FunnelStep step);
  /// Whole days since the calendar day of registration; 0 while no registration date is known.
  static int GetSinceJoinDate();

  static int TickSecond() { return *tickSecond; }

private:
  static void CountLogin(DateTime loginTime);

  static inline ProcessState<int> tickSecond;
  static inline ProcessState<AppEventUserData> appEventUserData;
};
