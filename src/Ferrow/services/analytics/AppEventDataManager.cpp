/*
 * Holds the analytics history in memory and moves it to and from the preferences as JSON.
 * `LoadData` replaces the record in memory, the login, level and tick hooks then change it, and
 * nothing is stored until `SaveData` runs. Both login paths meet in `CountLogin`, which compares
 * the new login with the previous one before overwriting it.
 */
#include "Ferrow/services/analytics/AppEventDataManager.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/TickTimeManager.h"
#include "Ferrow/services/analytics/AppEventPlayerFacts.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Json.h"
#include "Platform/core/Log.h"
#include "Platform/core/Record.h"
#include "Platform/storage/Preferences.h"

namespace {

/// Where an entry that could not be read is kept, so that a fresh record does not overwrite it.
constexpr std::string_view kUnreadableKey = "AppEventUserData.unreadable";

/// Whether a date was ever set: a fresh record holds the first day of year 1.
bool IsSet(DateTime date) { return date.Year() > 1970; }

}  // namespace

std::string AppEventUserData::ToJson() const {
  JsonWriter json;
  WriteFields(json, static_cast<const AppEventUserHistory&>(*this));
  JsonWriter steps = json["sendedStep"];
  // Set first, so that a record with no steps still carries an array.
  steps.SetEmptyArray();
  for (const AppEventManager::FunnelStep step : sendedStep) steps.Append().SetInteger(static_cast<int>(step));
  return json.Dump();
}

// A JSON null gives a fresh record, while any other value that is not an object is refused.
AppEventUserData AppEventUserData::FromJson(std::string_view text) {
  const JsonReader json = JsonReader::Parse(text, std::string(AppEventDataManager::kPreferenceKey));
  AppEventUserData record;
  if (json.IsNull()) return record;
  if (!json.IsObject()) json.Fail("is not a record");
  ReadFields(json, static_cast<AppEventUserHistory&>(record));
  // A record with a missing or null step list still loads, with no steps sent. The bounds 0 and 12
  // are those of the step numbers, so a higher step needs the upper one raised.
  if (const std::optional<JsonReader> steps = json.Find("sendedStep"); steps && !steps->IsNull())
    for (const JsonReader& step : steps->Elements())
      record.sendedStep.push_back(static_cast<AppEventManager::FunnelStep>(step.Integer(0, 12)));
  return record;
}

void AppEventDataManager::LoadData() {
  const std::string stored = Preferences::GetString(kPreferenceKey);
  if (stored.empty()) {
    *appEventUserData = {};
    return;
  }
  try {
    *appEventUserData = AppEventUserData::FromJson(stored);
  } catch (const FormatError& error) {
    Log::Warning("The analytics history could not be read and starts afresh: {}", error.what());
    // Copied aside before the reset, because the next `SaveData` writes over the main entry.
    Preferences::SetString(kUnreadableKey, stored);
    *appEventUserData = {};
  }
}

void AppEventDataManager::SaveData() { Preferences::SetString(kPreferenceKey, appEventUserData->ToJson()); }

AppEventUserData& AppEventDataManager::Data() { return *appEventUserData; }

// The order matters: the day check and the copy to the player state both need the previous login,
// so `last_login_date` is replaced last. A second login on the same day adds a session but no
// visit, and leaves `daily_start_level` alone.
void AppEventDataManager::CountLogin(DateTime loginTime) {
  AppEventUserData& data = *appEventUserData;
  if (Modules::GameUtils::GetDurationDay(data.last_login_date, loginTime) > 0) {
    data.daily_visit_count += 1;
    data.daily_start_level = AppEventPlayerFacts::Current().level;
  }
  PlayerDataManager::state->lastLoginDatetime = data.last_login_date;
  data.total_session_count += 1;
  data.last_login_date = loginTime;
}

void AppEventDataManager::LoginSuccess(DateTime created_at, DateTime last_access_at) {
  appEventUserData->register_date = created_at;
  CountLogin(last_access_at);
}

void AppEventDataManager::LocalLoginSuccess() {
  const DateTime now = Clock::UtcNow();
  // Fills in only a missing date, so a registration learnt from the server survives offline
  // logins.
  if (!IsSet(appEventUserData->register_date)) appEventUserData->register_date = now;
  CountLogin(now);
}

void AppEventDataManager::StartTickEvent() { TickTimeManager::AddEvent(&AppEventDataManager::Tick); }

void AppEventDataManager::Tick() {
  *tickSecond += 1;
  // Whole minutes move over and the rest stays: at 61 ticks one minute is added and 1 remains, so
  // the next minute follows 60 ticks later.
  if (*tickSecond > 60) {
    appEventUserData->total_play_time += *tickSecond / 60;
    *tickSecond %= 60;
  }
}

void AppEventDataManager::LevelClear(DateTime clearDate) {
  appEventUserData->offline_last_level_clear_Date = clearDate;
}

// Keeps the later of the two dates, so a device clock that is behind cannot move the last clear
// back.
void AppEventDataManager::LevelLocalClear() {
  const DateTime now = Clock::UtcNow();
  if (now > appEventUserData->offline_last_level_clear_Date) appEventUserData->offline_last_level_clear_Date = now;
}

void AppEventDataManager::AddPlayCount() { appEventUserData->play_button_click += 1; }

bool AppEventDataManager::IsSendedStep(AppEventManager::FunnelStep step) {
  return std::ranges::find(appEventUserData->sendedStep, step) != appEventUserData->sendedStep.end();
}

void AppEventDataManager::AddSenededStep(AppEventManager::FunnelStep step) {
  // Each step is kept once, however often it is added.
  if (!IsSendedStep(step)) appEventUserData->sendedStep.push_back(step);
}

int AppEventDataManager::GetSinceJoinDate() {
  // A record that never learnt its registration would count the days since year 1.
  if (!IsSet(appEventUserData->register_date)) return 0;
  return Modules::GameUtils::GetDurationDay(appEventUserData->register_date, Clock::UtcNow());
}
