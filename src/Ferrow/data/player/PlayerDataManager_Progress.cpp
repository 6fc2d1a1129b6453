/*
 * Reads and changes the level counters, nickname, season pass and episode of the live save record,
 * plus a few values held in the session state. The setters work in memory and do not call
 * SaveUserData themselves, so a change is stored with a later save. Clearing a level moves either
 * the normal or the league level, and both moves play LevelChanged.
 */
#include <algorithm>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LiveUserData.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Platform/core/Clock.h"
#include "Platform/storage/Preferences.h"

namespace {

/// Where the social sign-in keeps the player's display name.
constexpr std::string_view kFacebookNameKey = "FacebookName";

}  // namespace

int PlayerDataManager::Level() { return LiveUserData().gid; }

int PlayerDataManager::LeagueLevel() { return LiveUserData().league_gid; }

int PlayerDataManager::LevelTryCount() { return LiveUserData().try_count; }

int PlayerDataManager::LevelSuccessCount() { return LiveUserData().success_count; }

void PlayerDataManager::SetLevel(int level) {
  LiveUserData().gid = level;
  PlayEvent(EventType::LevelChanged);
}

void PlayerDataManager::SetLeagueLevel(int level) {
  LiveUserData().league_gid = level;
  PlayEvent(EventType::LevelChanged);
}

bool PlayerDataManager::IsLeagueEnter() {
  return IsLeagueEnterable() && rankedEvents->leagueEventData && MNTimer::GetLeagueTimer() > 0;
}

// The maximum keeps a replay from lowering progress: with gid 12, clearing 5 leaves 12, while
// clearing 12 gives 13. The counters change before LevelChanged is played, so its listeners read
// the new ones.
void PlayerDataManager::LevelClear(int currentLevel) {
  UserData& record = LiveUserData();
  record.try_count = 0;
  record.success_count += 1;
  // Decided before either level moves: the league check reads Level(), so it judges by the gid
  // from before this clear.
  if (IsLeagueEnter())
    SetLeagueLevel(std::max(record.league_gid, currentLevel + 1));
  else
    SetLevel(std::max(record.gid, currentLevel + 1));
}

void PlayerDataManager::SaveFtue_Skip() {
  LiveUserData().is_ftue_skip = 1;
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

std::string PlayerDataManager::NickName() { return LiveUserData().nickname; }

bool PlayerDataManager::IsUserNeverChangedNickname() {
  const std::string& name = LiveUserData().nickname;
  return name.empty() || name == UserData::kNewNickname;
}

// Lasts until a login that brings a server record, as LoginSuccess then writes the server's
// nickname over it.
void PlayerDataManager::UserNicknameChangeTemporary(std::string nickname) {
  LiveUserData().nickname = std::move(nickname);
}

// The first non-empty name found, stored or nickname fallback, is kept for later calls; an empty
// one is looked up again.
std::string PlayerDataManager::FacebookUserName() {
  std::string& cached = state->facebookUserName;
  if (cached.empty()) cached = Platform::Preferences::GetString(kFacebookNameKey, NickName());
  return cached;
}

bool PlayerDataManager::IsSeasonPass() { return LiveUserData().is_season_pass == 1; }

int PlayerDataManager::SeasonPass() { return LiveUserData().season_pass_step; }

int PlayerDataManager::SeasonPassKey() { return LiveUserData().season_pass_key; }

int PlayerDataManager::maxEpisode() {
  // Without design data there is no version row, and so no episode beyond the first.
  const SpecDataManager* spec = SpecDataManager::Find();
  const std::optional<SpecMobileVersion> version = spec ? spec->GetVersionSpec() : std::nullopt;
  return version ? version->max_episode : 0;
}

// An episode below 1 is raised to 1 in the record itself, but the upper limit applies to the
// result alone. With episode 7 and a maximum of 5 it returns 5 and the record keeps 7; without
// design data it returns 1.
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
