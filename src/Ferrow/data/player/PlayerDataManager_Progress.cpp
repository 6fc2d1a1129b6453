#include <algorithm>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/core/Clock.h"
#include "Platform/storage/Preferences.h"

namespace {

/// Where the social sign-in keeps the player's display name.
constexpr std::string_view kFacebookNameKey = "FacebookName";

UserData& Live() {
  const std::shared_ptr<UserData>& record = PlayerDataManager::state->userData;
  if (!record) throw std::logic_error("the player's save record is asked for before it was loaded");
  return *record;
}

}  // namespace

int PlayerDataManager::Level() { return Live().gid; }

int PlayerDataManager::LeagueLevel() { return Live().league_gid; }

int PlayerDataManager::LevelTryCount() { return Live().try_count; }

int PlayerDataManager::LevelSuccessCount() { return Live().success_count; }

void PlayerDataManager::SetLevel(int level) {
  Live().gid = level;
  PlayEvent(EventType::LevelChanged);
}

void PlayerDataManager::SetLeagueLevel(int level) {
  Live().league_gid = level;
  PlayEvent(EventType::LevelChanged);
}

bool PlayerDataManager::IsLeagueEnter() {
  // PENDING(data): IsLeagueEnterable(), the ranking-event state of the league;
  // PENDING(events): and MNTimer::GetLeagueTimer with time left. Until both exist no league runs.
  return false;
}

void PlayerDataManager::LevelClear(int currentLevel) {
  UserData& record = Live();
  record.try_count = 0;
  record.success_count += 1;
  if (IsLeagueEnter())
    SetLeagueLevel(std::max(record.league_gid, currentLevel + 1));
  else
    SetLevel(std::max(record.gid, currentLevel + 1));
}

void PlayerDataManager::SaveFtue_Skip() {
  Live().is_ftue_skip = 1;
  state->is_ftue_skip = 1;
}

int PlayerDataManager::puTier() { return state->user_pu_tier; }

bool PlayerDataManager::IsAdWatchableInContinue() {
  return OptionDataManager::GetOptionFromSpec_TierMask("CONTINUE_AD_WATCHABLE_PU_TIER", 1, puTier());
}

bool PlayerDataManager::IsAdWatchableInFail() {
  return OptionDataManager::GetOptionFromSpec_TierMask("FAIL_AD_WATCHABLE_PU_TIER", 1, puTier());
}

int PlayerDataManager::UserID() { return state->userData ? state->userData->uid : 0; }

std::string PlayerDataManager::NickName() { return Live().nickname; }

bool PlayerDataManager::IsUserNeverChangedNickname() {
  const std::string& name = Live().nickname;
  return name.empty() || name == UserData::kNewNickname;
}

void PlayerDataManager::UserNicknameChangeTemporary(std::string nickname) { Live().nickname = std::move(nickname); }

std::string PlayerDataManager::FacebookUserName() {
  std::string& cached = state->facebookUserName;
  if (cached.empty()) cached = Platform::Preferences::GetString(kFacebookNameKey, NickName());
  return cached;
}

bool PlayerDataManager::IsSeasonPass() { return Live().is_season_pass == 1; }

int PlayerDataManager::SeasonPass() { return Live().season_pass_step; }

int PlayerDataManager::SeasonPassKey() { return Live().season_pass_key; }

int PlayerDataManager::maxEpisode() {
  // PENDING(data): max_episode of SpecDataManager::GetVersionSpec; until the design store exists there is no version
  // row, and so no episode beyond the first.
  return 0;
}

int PlayerDataManager::CurrentEpisode() {
  if (!state->userData) return 1;
  UserData& record = *state->userData;
  record.episode_id = std::max(record.episode_id, 1);
  return std::min(record.episode_id, std::max(maxEpisode(), 1));
}

std::int64_t PlayerDataManager::DateTimeToTimeStamp(Platform::DateTime time) { return time.ToUnixSeconds(); }

Platform::DateTime PlayerDataManager::TimeStampToDateTime(std::int64_t timestamp) {
  return Platform::Clock::Zone().ToLocal(Platform::DateTime::FromUnixSeconds(timestamp));
}

float PlayerDataManager::GetCheateSpeed() { return state->isFastTimer; }

void PlayerDataManager::SetChangeCheatSpeed(float value) { state->isFastTimer = value; }
