#include "Ferrow/data/player/LocalUserDataManager.h"

#include <algorithm>
#include <set>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/events/MNTimer.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Json.h"
#include "Platform/core/Log.h"
#include "Platform/services/Haptics.h"
#include "Platform/storage/Preferences.h"

namespace {

using Modules::GameUtils::ConvertToDateTime;
using Modules::GameUtils::ConvertToTimestamp;

constexpr std::string_view kLobbyMusic = "BGM_LOBBY";
constexpr std::string_view kGameMusic = "BGM_GAME";
/// The short date and time of the purchase rows, such as "03/07/2023 14:05".
constexpr std::string_view kPurchaseTimeFormat = "MM/dd/yyyy HH:mm";

int Now() { return ConvertToTimestamp(Platform::Clock::UtcNow()); }

void ApplySwitches(const LocalUserData& data) {
  Platform::Audio::SetSoundsMuted(!data.isSFXOn);
  Platform::Audio::SetMusicEnabled(data.isBGMOn);
  Platform::Haptics::SetEnabled(data.isHapticOn);
}

}  // namespace

void LocalUserDataManager::LoadLocalUserData() {
  const std::string stored = Platform::Preferences::GetString(kPreferenceKey);
  *localUserData = {};
  if (!stored.empty()) try {
      *localUserData = LocalUserData::FromJson(stored);
    } catch (const Platform::FormatError& error) {
      Platform::Log::Warning("This device's settings could not be read and start afresh: {}", error.what());
      Platform::Preferences::SetString(kUnreadableKey, stored);
    }
  ApplySwitches(*localUserData);
}

void LocalUserDataManager::SaveLocalUserData() {
  Platform::Preferences::SetString(kPreferenceKey, localUserData->ToJson());
  // On the disk at once: a purchase count that a crash took back would let a limited offer be bought again.
  Platform::Preferences::Flush();
}

void LocalUserDataManager::IsSFXOn(bool isOn) {
  localUserData->isSFXOn = isOn;
  SaveLocalUserData();
  Platform::Audio::SetSoundsMuted(!isOn);
}

void LocalUserDataManager::IsBGMOn(bool isOn) {
  Platform::Audio::SetMusicEnabled(isOn);
  if (isOn && !localUserData->isBGMOn) {
    const SceneControlManager* scenes = SceneControlManager::Find();
    const E_SCENE scene = scenes ? scenes->currentSceneType : E_SCENE::Null;
    if (scene == E_SCENE::Lobby) Platform::Audio::PlayMusic(kLobbyMusic);
    if (scene == E_SCENE::Game) Platform::Audio::PlayMusic(kGameMusic);
  }
  localUserData->isBGMOn = isOn;
  SaveLocalUserData();
}

void LocalUserDataManager::IsHintOn(bool isOn) {
  localUserData->isHintOn = isOn;
  SaveLocalUserData();
}

void LocalUserDataManager::IsNotificationOn(bool isOn) {
  localUserData->isNotificationOn = isOn;
  SaveLocalUserData();
}

void LocalUserDataManager::isTeamChatOn(bool isOn) {
  localUserData->isTeamChatOn = isOn;
  SaveLocalUserData();
}

void LocalUserDataManager::isHapticOn(bool isOn) {
  localUserData->isHapticOn = isOn;
  SaveLocalUserData();
}

LocalTimerData* LocalUserDataManager::FindTimer(std::string_view key) {
  auto& timers = localUserData->localTimerList;
  const auto found = std::ranges::find(timers, key, &LocalTimerData::key);
  return found == timers.end() ? nullptr : &*found;
}

void LocalUserDataManager::SetTimer(const std::string& key, Platform::DateTime endTime) {
  SetTimer(key, Platform::Clock::UtcNow(), endTime);
}

void LocalUserDataManager::SetTimer(const std::string& key, Platform::DateTime startTime, Platform::DateTime endTime) {
  const int start = ConvertToTimestamp(startTime);
  const int end = ConvertToTimestamp(endTime);
  if (IsTimerRunning(key)) {
    LocalTimerData& timer = *FindTimer(key);
    timer.startTimestamp = std::min(start, timer.startTimestamp);
    timer.endTimestamp = std::max(end, timer.endTimestamp);
  } else {
    std::erase_if(localUserData->localTimerList, [&](const LocalTimerData& timer) { return timer.key == key; });
    localUserData->localTimerList.push_back({.key = key, .startTimestamp = start, .endTimestamp = end});
  }
  SaveLocalUserData();
}

bool LocalUserDataManager::IsTimerRunning(std::string_view key) {
  const LocalTimerData* timer = FindTimer(key);
  if (!timer) return false;
  const int now = Now();
  return timer->startTimestamp < now && now < timer->endTimestamp;
}

double LocalUserDataManager::GetRemainTimer(std::string_view key) {
  const LocalTimerData* timer = FindTimer(key);
  if (!timer) return -1;
  return (ConvertToDateTime(timer->endTimestamp) - Platform::Clock::UtcNow()).TotalSeconds();
}

std::optional<LocalPurchaseData> LocalUserDataManager::GetShopPurchaseData(int shopId) {
  const auto& rows = localUserData->localPurchaseList;
  const auto found = std::ranges::find(rows, shopId, &LocalPurchaseData::shopId);
  return found == rows.end() ? std::nullopt : std::optional(*found);
}

void LocalUserDataManager::UpdateShopPurchaseData(int shopId, int maxCnt) {
  std::string time = MNTimer::CurrentTimePST().ToString(kPurchaseTimeFormat);
  auto& rows = localUserData->localPurchaseList;
  if (const auto found = std::ranges::find(rows, shopId, &LocalPurchaseData::shopId); found != rows.end()) {
    found->purchaseCount = maxCnt;
    found->purchaseDatetime = std::move(time);
  } else {
    rows.push_back({.shopId = shopId, .purchaseCount = maxCnt, .purchaseDatetime = std::move(time)});
  }
  SaveLocalUserData();
}

void LocalUserDataManager::IncreaseShopPurchaseCount(int shopId) {
  const std::optional<LocalPurchaseData> row = GetShopPurchaseData(shopId);
  std::array<int, PurchaseHistory::kSlots>& history = localUserData->purchaseHistory.slots;
  std::shift_right(history.begin(), history.end(), 1);
  history[0] = shopId;
  // Saves the history together with the count, so that a purchase is never counted without it.
  UpdateShopPurchaseData(shopId, (row ? row->purchaseCount : 0) + 1);
}

int LocalUserDataManager::GetDuplicatedShopId(int range) {
  const auto& history = localUserData->purchaseHistory.slots;
  const int end = std::clamp(range, 0, PurchaseHistory::kSlots);
  std::set<int> met;
  for (int slot = 0; slot < end; ++slot)
    if (!met.insert(history[slot]).second) return history[slot];
  return 0;
}

void LocalUserDataManager::SetAttendanceData(int attendanceId, int dayCount, int totalDayCount,
                                             Platform::DateTime time) {
  const int timestamp = ConvertToTimestamp(time);
  auto& rows = localUserData->localAttendanceList;
  if (const auto found = std::ranges::find(rows, attendanceId, &LocalAttendanceData::attendanceId);
      found != rows.end()) {
    found->attendanceDayCount = dayCount;
    found->attendanceTotalDayCount = totalDayCount;
    found->lastAttendanceTimestamp = timestamp;
  } else {
    rows.push_back({.attendanceId = attendanceId,
                    .attendanceDayCount = dayCount,
                    .attendanceTotalDayCount = totalDayCount,
                    .lastAttendanceTimestamp = timestamp});
  }
  SaveLocalUserData();
}

bool LocalUserDataManager::HasAttendanceData(int attendanceId) {
  GetAttendanceData(attendanceId);
  const auto& rows = localUserData->localAttendanceList;
  return std::ranges::find(rows, attendanceId, &LocalAttendanceData::attendanceId) != rows.end();
}

LocalAttendanceState LocalUserDataManager::GetAttendanceData(int attendanceId) {
  LocalUserData& data = *localUserData;
  if (data.lastAttendanceTimestamp > 0) {
    // Older builds kept one calendar, which is calendar 1.
    const int days = data.attendanceDayCount;
    SetAttendanceData(1, days, days, ConvertToDateTime(data.lastAttendanceTimestamp));
    data.attendanceDayCount = 0;
    data.lastAttendanceTimestamp = 0;
    SaveLocalUserData();
  }
  const auto& rows = data.localAttendanceList;
  const auto found = std::ranges::find(rows, attendanceId, &LocalAttendanceData::attendanceId);
  if (found == rows.end()) return {.lastAttendance = Platform::Clock::LocalNow().Date().AddDays(-1)};
  return {.dayCount = found->attendanceDayCount,
          .totalDayCount = found->attendanceTotalDayCount,
          .lastAttendance = ConvertToDateTime(found->lastAttendanceTimestamp)};
}
